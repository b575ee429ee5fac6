#pragma once
// RGBA8 pixels with the top row first, as image files store them. Decoding and PNG
// encoding go through stb_image; bad bytes give a log line and std::nullopt.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4

  [[nodiscard]] bool valid() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 4;
  }
  // Reverses the row order (GL reads and uploads bottom row first).
  void flipRows();
};

// PNG, JPEG and the other formats stb_image reads, always converted to RGBA8.
// `what` names the source in the log line.
[[nodiscard]] std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, std::string_view what);
struct ImageSize {
  int width = 0;
  int height = 0;
};
// A PNG's size read from its header without decoding it, when its chunks run whole up to the
// end chunk (so a cut file is caught here). std::nullopt for other formats and for bad headers.
[[nodiscard]] std::optional<ImageSize> completePngSize(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodePng(const Image& image);
// Writes through a temp file and a rename, so a crash never leaves half a PNG behind.
[[nodiscard]] bool writePng(const Image& image, const std::filesystem::path& path);

}  // namespace engine::render
