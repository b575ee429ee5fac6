#pragma once
// Decodes an MP3 kept in memory piece by piece, with sample-accurate seeking. One stream per
// playing voice; not thread-safe (the mixer calls it under its lock).
#include "engine/audio/Mp3Handle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Mp3Stream {
 public:
  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

  struct Format {
    int frequency = 0;
    int channels = 0;
    std::size_t frames = 0;  // per channel, encoder delay and padding removed
    // The frames there are match the length announced up front. A cut stream does not, and
    // the decoder then keeps the encoder delay it would otherwise skip.
    bool whole = false;
  };

  // Scans every frame header so the length and seeks are exact. nullptr and `error` set when
  // the bytes hold no usable MPEG audio.
  [[nodiscard]] static std::unique_ptr<Mp3Stream> open(Bytes bytes, std::string& error);

  [[nodiscard]] const Format& format() const { return format_; }
  // The next read starts at `frame`. False when the decoder refuses.
  bool seek(std::size_t frame);
  // Fills `out` (interleaved) with whole frames from the current position; returns the frames
  // written, fewer than asked only at the end of the data.
  std::size_t read(std::span<float> out);

  // The bytes as the decoder reads them; public for the reader callbacks.
  struct Source {
    Bytes bytes;
    std::size_t cursor = 0;
  };

 private:
  Mp3Stream() = default;

  std::unique_ptr<Source> source_;  // the decoder keeps its address
  detail::Mp3Handle handle_;
  Format format_;
  int encoding_ = 0;
  std::vector<unsigned char> raw_;
};

}  // namespace engine
