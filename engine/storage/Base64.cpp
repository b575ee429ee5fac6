/*
 * Encodes and decodes Base64 through OpenSSL's block functions, adding the chunking, strict input
 * checks and padding removal that these leave to the caller.
 */
#include "engine/storage/Base64.h"

#include <openssl/evp.h>

#include <limits>

namespace engine::base64 {
namespace {

bool isAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

std::string encode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  // EVP_EncodeBlock takes an int length; split longer inputs on a 3-byte boundary.
  constexpr size_t kChunk = 3 * (1u << 28);
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  // Only the last chunk can have a length that is not a multiple of 3, so no padding appears in
  // the middle of the output.
  for (size_t at = 0; at < bytes.size(); at += kChunk) {
    const size_t n = std::min(kChunk, bytes.size() - at);
    // The extra byte is for the terminating NUL that EVP_EncodeBlock writes; resize drops it
    // below.
    std::string part((n + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(part.data()),
                                        bytes.data() + at, static_cast<int>(n));
    part.resize(static_cast<size_t>(written));
    out += part;
  }
  return out;
}

std::string encode(std::string_view bytes) {
  return encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> decode(std::string_view text) {
  if (text.empty()) return std::vector<std::uint8_t>{};
  if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  size_t padding = 0;
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  // Leaves out only the counted padding, so an '=' further forward is refused, as in "A===".
  for (size_t i = 0; i < text.size() - padding; ++i)
    if (!isAlphabet(text[i])) return std::nullopt;

  std::vector<std::uint8_t> out(text.size() / 4 * 3);
  const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0 || static_cast<size_t>(written) != out.size()) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" gives 3 bytes, of which 1 is kept.
  out.resize(out.size() - padding);
  return out;
}

}  // namespace engine::base64
