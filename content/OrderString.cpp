/*
 * Splits order strings by bytes but measures them by characters. Byte-wise splitting works because
 * in UTF-8 the bytes of "," and "." never occur inside a longer character, and the full-width
 * comma is compared as a whole. Length and Slice find characters by skipping continuation bytes.
 */
#include "content/OrderString.h"

namespace order_string {

namespace {
constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";

// Continuation bytes have the form 10xxxxxx; any other byte starts a character.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of character `index` (the text's size when it has fewer characters).
size_t offsetOf(std::string_view text, size_t index) {
  size_t offset = 0;
  for (size_t seen = 0; offset < text.size() && seen < index; ++seen) {
    ++offset;
    while (offset < text.size() && continuation(text[offset])) ++offset;
  }
  return offset;
}
}  // namespace

std::vector<std::string> Split(std::string_view order) {
  std::vector<std::string> pieces;
  std::string piece;
  for (size_t i = 0; i < order.size();) {
    if (order[i] == ',' || order[i] == '.') {
      pieces.push_back(std::move(piece));
      // A moved-from string has no guaranteed content, so it is cleared before the next piece is
      // collected.
      piece.clear();
      ++i;
    } else if (order.substr(i, kFullWidthComma.size()) == kFullWidthComma) {
      pieces.push_back(std::move(piece));
      piece.clear();
      i += kFullWidthComma.size();
    } else {
      piece += order[i++];
    }
  }
  // The last piece is added even when empty: "a," gives "a" and "", and "" gives one empty piece,
  // so the result is never empty.
  pieces.push_back(std::move(piece));
  return pieces;
}

bool IsBlank(std::string_view text) {
  for (const char c : text) {
    // The range from '\t' to '\r' also takes in line feed, vertical tab and form feed.
    if (c != ' ' && (c < '\t' || c > '\r')) return false;
  }
  return true;
}

std::string Head(std::string_view order) { return Length(order) < 2 ? std::string() : Slice(order, 0, 2); }

size_t Length(std::string_view text) {
  size_t count = 0;
  for (const char c : text) count += continuation(c) ? 0 : 1;
  return count;
}

std::string Slice(std::string_view text, size_t first, size_t count) {
  const size_t begin = offsetOf(text, first);
  // The end is counted from `begin`, not from the start of the text: for "a，b" with first 1 and
  // count 1, begin is 1, the comma adds 3 bytes, and the slice is "，". A `first` beyond the end
  // gives "".
  const size_t end = begin + offsetOf(text.substr(begin), count);
  return std::string(text.substr(begin, end - begin));
}

}  // namespace order_string
