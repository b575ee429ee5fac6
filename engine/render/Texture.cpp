#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

namespace engine::render {
namespace {

Image checked(Image image, const std::string& name) {
  if (image.valid()) return image;
  log::warn("render", "texture {}: {}x{} with {} bytes is not RGBA8, using white", name, image.width,
            image.height, image.pixels.size());
  return Image{1, 1, {255, 255, 255, 255}};
}

}  // namespace

Texture::Texture(Image image, std::string name)
    : id_(newResourceId()), name_(std::move(name)), image_(checked(std::move(image), name_)) {}

std::optional<Texture> Texture::decode(std::span<const std::uint8_t> bytes, std::string name) {
  auto image = decodeImage(bytes, name);
  if (!image) return std::nullopt;
  return Texture(std::move(*image), std::move(name));
}

Texture Texture::solid(int width, int height, Color32 color, std::string name) {
  Image image{std::max(width, 1), std::max(height, 1), {}};
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = color.r;
    image.pixels[i + 1] = color.g;
    image.pixels[i + 2] = color.b;
    image.pixels[i + 3] = color.a;
  }
  return Texture(std::move(image), std::move(name));
}

Color32 Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return {0, 0, 0, 0};
  const auto* p = &image_.pixels[(static_cast<std::size_t>(y) * image_.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::setImage(Image image) {
  image_ = checked(std::move(image), name_);
  ++revision_;
}

void Texture::writeBlock(int x, int y, int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return;
  const int x0 = std::max(x, 0), x1 = std::min(x + width, image_.width);
  const int y0 = std::max(y, 0), y1 = std::min(y + height, image_.height);
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    const auto* src = &rgba[(static_cast<std::size_t>(row - y) * width + (x0 - x)) * 4];
    auto* dst = &image_.pixels[(static_cast<std::size_t>(row) * image_.width + x0) * 4];
    std::memcpy(dst, src, static_cast<std::size_t>(x1 - x0) * 4);
  }
  ++revision_;
}

}  // namespace engine::render
