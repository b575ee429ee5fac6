#pragma once
// What a material or UI batch samples: a texture, a render target, or nothing (white).
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine::render {

struct TextureRef {
  std::shared_ptr<const Texture> texture;
  std::shared_ptr<const RenderTexture> target;

  TextureRef() = default;
  TextureRef(std::shared_ptr<const Texture> t) : texture(std::move(t)) {}               // NOLINT
  TextureRef(std::shared_ptr<const RenderTexture> t) : target(std::move(t)) {}          // NOLINT

  [[nodiscard]] explicit operator bool() const { return texture || target; }
  [[nodiscard]] ResourceId id() const { return texture ? texture->id() : target ? target->id() : 0; }
  [[nodiscard]] glm::ivec2 size() const {
    if (texture) return {texture->width(), texture->height()};
    if (target) return {target->width(), target->height()};
    return {0, 0};
  }
  friend bool operator==(const TextureRef& a, const TextureRef& b) { return a.id() == b.id(); }
};

}  // namespace engine::render
