#pragma once
// Case-blind search of song and singer names over decoded UTF-8: ASCII and Latin letters
// (Latin-1 and Latin Extended-A) fold to small letters; everything else, Chinese included,
// compares as it is.
#include <string>
#include <string_view>

namespace search_text {

[[nodiscard]] std::u32string folded(std::string_view utf8);
[[nodiscard]] bool contains(std::string_view haystack, std::string_view needle);

}  // namespace search_text
