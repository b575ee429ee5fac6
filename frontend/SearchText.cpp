/*
 * Both strings are decoded from UTF-8 to code points, folded one by one and only then compared, so
 * a match cannot begin in the middle of a character. An empty needle is found in every haystack.
 */
#include "frontend/SearchText.h"

namespace search_text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from `text` at `i` (advanced past it); a broken sequence reads as U+FFFD.
char32_t decode(std::string_view text, size_t& i) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  // A sequence cut short by the end of the text uses up the rest: a three-byte lead with only one
  // byte after it gives a single U+FFFD.
  if (i + static_cast<size_t>(extra) >= text.size()) {
    i = text.size();
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<size_t>(k));
    // Stops at the offending byte without consuming it, so the bytes C3 41 fold to U+FFFD and then
    // 'a'.
    if ((next & 0xC0) != 0x80) {
      i += static_cast<size_t>(k);
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

char32_t lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  // 0xD7 is the multiplication sign and has no small form; 0xC9 becomes 0xE9.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  // Latin Extended-A pairs: capital on the even (or odd) code point, small letter after it.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
  // Capitals are odd in these ranges: 0x141 becomes 0x142.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  return c;
}

}  // namespace

std::u32string folded(std::string_view utf8) {
  std::u32string out;
  // Each code point uses at least one byte, so the byte count is an upper bound.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) out.push_back(lower(decode(utf8, i)));
  return out;
}

bool contains(std::string_view haystack, std::string_view needle) {
  return folded(haystack).find(folded(needle)) != std::u32string::npos;
}

}  // namespace search_text
