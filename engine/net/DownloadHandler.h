#pragma once
// What a finished download hands to its consumer: the raw bytes, read as bytes or as text, and
// the one seam where decoders (textures from PNG bytes, audio clips from MP3 bytes) plug in.
// A decoder is any function from the raw bytes to an optional result; a failed decode is the
// consumer's "empty or unusable result", not a failed download.
#include "engine/net/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

template <class T>
using BytesDecoder = std::function<std::optional<T>(std::span<const std::uint8_t>)>;

class DownloadHandler {
 public:
  explicit DownloadHandler(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // Takes the body of a response.
  explicit DownloadHandler(HttpResponse&& response) : bytes_(std::move(response.body)) {}

  [[nodiscard]] std::span<const std::uint8_t> data() const { return bytes_; }
  [[nodiscard]] size_t size() const { return bytes_.size(); }
  // The bytes as they are (UTF-8 expected; nothing is converted or stripped).
  [[nodiscard]] std::string text() const { return {bytes_.begin(), bytes_.end()}; }
  // Moves the bytes out; the handler is empty afterwards.
  [[nodiscard]] std::vector<std::uint8_t> release() { return std::move(bytes_); }

  template <class T>
  [[nodiscard]] std::optional<T> decode(const BytesDecoder<T>& decoder) const {
    if (!decoder) return std::nullopt;
    return decoder(data());
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
