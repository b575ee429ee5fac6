#pragma once
// A picture cut from a texture: a pixel rect, 9-slice borders and a pivot.
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <memory>
#include <string>

namespace engine::render {

struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Rect rect;                      // pixels, origin at the texture's bottom-left corner
  glm::vec4 border{0.0f};         // 9-slice insets in pixels: left, bottom, right, top
  glm::vec2 pivot{0.5f, 0.5f};    // normalised within rect
  float pixelsPerUnit = 100.0f;

  // The whole texture as one sprite.
  [[nodiscard]] static Sprite fromTexture(std::shared_ptr<const Texture> texture, std::string name = {});

  [[nodiscard]] bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
  // Rect in uv space (0..1 over the texture).
  [[nodiscard]] Rect uvRect() const;
  // The four u and four v cut lines of the 9-slice grid: outer left, inner left, inner right,
  // outer right (and bottom to top for v). Borders wider than the rect are scaled down.
  [[nodiscard]] std::array<float, 4> sliceU() const;
  [[nodiscard]] std::array<float, 4> sliceV() const;
};

}  // namespace engine::render
