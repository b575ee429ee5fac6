#pragma once
// An RGBA8 texture on the CPU with a stable id; the GPU copy follows `revision`.
// Rows are stored top row first; uv (0, 0) is the bottom-left corner of the picture.
#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/ResourceId.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::render {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  // An invalid image (wrong pixel count or size) becomes a 1x1 white texture, with a log line.
  explicit Texture(Image image, std::string name = {});
  Texture(Texture&&) noexcept = default;
  Texture& operator=(Texture&&) noexcept = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Decodes PNG/JPEG bytes; bad bytes log and give std::nullopt.
  [[nodiscard]] static std::optional<Texture> decode(std::span<const std::uint8_t> bytes, std::string name);
  [[nodiscard]] static Texture solid(int width, int height, Color32 color, std::string name = {});

  [[nodiscard]] ResourceId id() const { return id_; }
  [[nodiscard]] std::uint32_t revision() const { return revision_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int width() const { return image_.width; }
  [[nodiscard]] int height() const { return image_.height; }
  [[nodiscard]] const Image& image() const { return image_; }
  // (x, y) from the top-left corner; outside the texture gives transparent black.
  [[nodiscard]] Color32 pixel(int x, int y) const;

  // Replaces the pixels (same rules as the constructor) and marks the GPU copy stale.
  void setImage(Image image);
  // Writes a block of RGBA8 rows at (x, y) from the top-left; parts outside are dropped.
  void writeBlock(int x, int y, int width, int height, std::span<const std::uint8_t> rgba);

  // Read when the GPU copy is made: set them before the first draw (or before setImage).
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;

 private:
  ResourceId id_;
  std::uint32_t revision_ = 0;
  std::string name_;
  Image image_;
};

}  // namespace engine::render
