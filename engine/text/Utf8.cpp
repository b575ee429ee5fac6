/*
 * Converts between UTF-8 and code points without a failure path: bad input becomes kReplacement in
 * both directions. decodeUtf8 takes the length and the limits of the second byte from the lead
 * byte, then adds six bits per further byte. encodeUtf8 runs appendUtf8 over its input.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace engine::text {

std::u32string decodeUtf8(std::string_view bytes) {
  std::u32string out;
  // Enough for any input, as a code point uses at least one byte.
  out.reserve(bytes.size());
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const auto b0 = static_cast<std::uint8_t>(bytes[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int length = 0;
    char32_t code = 0;
    // Allowed range of the second byte; the rest are always 80..BF.
    std::uint8_t lo = 0x80, hi = 0xBF;
    // Leads C0 and C1 could only start overlong forms, so they end in the last branch with stray
    // continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
      code = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      code = b0 & 0x0Fu;
      if (b0 == 0xE0) lo = 0xA0;  // overlong
      if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      code = b0 & 0x07u;
      if (b0 == 0xF0) lo = 0x90;  // overlong
      if (b0 == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 1; k < length; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      const auto b = static_cast<std::uint8_t>(bytes[j]);
      const std::uint8_t low = k == 1 ? lo : 0x80, high = k == 1 ? hi : 0xBF;
      // The offending byte is not consumed: `j` stays on it, so E2 82 41 gives one replacement and
      // then 'A'.
      if (b < low || b > high) {
        ok = false;
        break;
      }
      // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
      code = (code << 6) | (b & 0x3Fu);
    }
    out.push_back(ok ? code : kReplacement);
    i = j;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t code) {
  // Replaced before the length is chosen, so a bad value is written as the three bytes EF BF BD.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) appendUtf8(out, c);
  return out;
}

}  // namespace engine::text
