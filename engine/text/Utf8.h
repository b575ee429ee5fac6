#pragma once
// UTF-8 to code points and back. Each ill-formed sequence (stray continuation byte,
// overlong form, surrogate, value past U+10FFFF, cut-off sequence) becomes one U+FFFD and
// decoding resumes at the first byte that could not belong to it.
#include <string>
#include <string_view>

namespace engine::text {

inline constexpr char32_t kReplacement = 0xFFFD;

[[nodiscard]] std::u32string decodeUtf8(std::string_view bytes);
// Code points that are not valid scalar values are written as U+FFFD.
[[nodiscard]] std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t code);

}  // namespace engine::text
