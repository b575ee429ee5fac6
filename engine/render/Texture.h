#pragma once
// An RGBA8 texture on the CPU with a stable id; the GPU copy follows `revision`.
// Rows are stored top row first; uv (0, 0) is the bottom-left corner of the picture.
//
// Decoded files and solid textures make their pixels when something first reads them (the GPU
// upload, a test): until then a file keeps its bytes, a solid texture its colour and the blocks
// written on it. A headless run never reads them, so boot skips the decodes and the fills.
#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/ResourceId.h"

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  // An invalid image (wrong pixel count or size) becomes a 1x1 white texture, with a log line.
  explicit Texture(Image image, std::string name = {});
  Texture(Texture&&) noexcept;
  Texture& operator=(Texture&&) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  // Decodes PNG/JPEG bytes; bad bytes log and give std::nullopt. A whole PNG is only checked and
  // sized here; should its pixels then not decode, they read as white, with a log line.
  [[nodiscard]] static std::optional<Texture> decode(std::span<const std::uint8_t> bytes, std::string name);
  [[nodiscard]] static Texture solid(int width, int height, Color32 color, std::string name = {});

  [[nodiscard]] ResourceId id() const { return id_; }
  [[nodiscard]] std::uint32_t revision() const { return revision_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int width() const { return image_.width; }
  [[nodiscard]] int height() const { return image_.height; }
  [[nodiscard]] const Image& image() const;
  // (x, y) from the top-left corner; outside the texture gives transparent black.
  [[nodiscard]] Color32 pixel(int x, int y) const;

  // Replaces the pixels (same rules as the constructor) and marks the GPU copy stale.
  void setImage(Image image);
  // Writes a block of RGBA8 rows at (x, y) from the top-left; parts outside are dropped.
  void writeBlock(int x, int y, int width, int height, std::span<const std::uint8_t> rgba);
  // Enlarges the texture to width x height (a side never shrinks), every pixel staying where it
  // is from the top-left and the new area `fill`; marks the GPU copy stale.
  void growTo(int width, int height, Color32 fill);

  // Read when the GPU copy is made: set them before the first draw (or before setImage).
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;

 private:
  struct PendingPixels;

  Texture(ImageSize size, std::unique_ptr<PendingPixels> pending, std::string name);
  void makePixels() const;
  Image& madePixels();
  // Solid, with no pixels made yet: writes and growth can stay pending too.
  bool fillPending() const;

  ResourceId id_;
  std::uint32_t revision_ = 0;
  std::string name_;
  // Its size is set from the start; the pixels stay empty while pending_ holds how to make them.
  mutable Image image_;
  std::unique_ptr<PendingPixels> pending_;
};

}  // namespace engine::render
