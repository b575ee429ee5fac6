#pragma once
// Reading a song-order string: "US_default,US003，US005.US002US004". Lengths and slices count
// characters (Unicode code points of the UTF-8 text), not bytes, so a full-width character is
// one character as it is to whoever typed the order.
#include <string>
#include <string_view>
#include <vector>

namespace order_string {

// Pieces between the separators ",", "，" (U+FF0C) and "."; empty pieces are kept, nothing is
// trimmed.
[[nodiscard]] std::vector<std::string> Split(std::string_view order);
// Empty or white space only: what counts as no value in orders, answers and catalogue fields.
[[nodiscard]] bool IsBlank(std::string_view text);
// The first two characters, or "" for an order shorter than two characters.
[[nodiscard]] std::string Head(std::string_view order);
[[nodiscard]] size_t Length(std::string_view text);
// `count` characters from character `first` (fewer at the end of the text).
[[nodiscard]] std::string Slice(std::string_view text, size_t first, size_t count);

}  // namespace order_string
