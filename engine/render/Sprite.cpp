/*
 * Converts a sprite's pixel rect and borders into uv coordinates. The two slice methods share
 * cuts(), one per axis, which works in pixels and scales to uv at the end.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine::render {
namespace {

// Cut lines along one axis: start, start + a, end - b, end; a + b never exceeds the length.
std::array<float, 4> cuts(float start, float length, float a, float b, float textureSize) {
  a = std::max(a, 0.0f);
  b = std::max(b, 0.0f);
  // Borders that overlap shrink in proportion: 12 and 8 on a length of 10 give k = 0.5, so 6 and
  // 4, and the inner lines meet.
  if (a + b > length && a + b > 0) {
    const float k = length / (a + b);
    a *= k;
    b *= k;
  }
  // Without a texture the scale is 0, so all four cuts are 0.
  const float s = textureSize > 0 ? 1.0f / textureSize : 0.0f;
  return {start * s, (start + a) * s, (start + length - b) * s, (start + length) * s};
}

}  // namespace

Sprite Sprite::fromTexture(std::shared_ptr<const Texture> texture, std::string name) {
  Sprite sprite;
  sprite.name = std::move(name);
  if (texture) {
    sprite.rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    if (sprite.name.empty()) sprite.name = texture->name();
  }
  // Moved last, as the size and name are read from it above.
  sprite.texture = std::move(texture);
  return sprite;
}

Rect Sprite::uvRect() const {
  if (!texture) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::array<float, 4> Sprite::sliceU() const {
  return cuts(rect.x, rect.width, border.x, border.z, texture ? static_cast<float>(texture->width()) : 0.0f);
}

std::array<float, 4> Sprite::sliceV() const {
  return cuts(rect.y, rect.height, border.y, border.w, texture ? static_cast<float>(texture->height()) : 0.0f);
}

}  // namespace engine::render
