#pragma once
// Draws a sprite as a quad in the world, sized by its pixels per unit and placed by its pivot,
// tinted by `color`. Edits rebuild the quad lazily, when the frame is gathered.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>

namespace engine {

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(render::Sprite sprite) : sprite_(std::move(sprite)) {}

  const std::optional<render::Sprite>& sprite() const { return sprite_; }
  void setSprite(std::optional<render::Sprite> sprite);
  Color color() const { return color_; }
  void setColor(Color color);
  void setFlip(bool x, bool y);
  int sortingOrder = 0;

  // The quad and material for this frame (null without a sprite).
  std::shared_ptr<const render::Mesh> mesh();
  std::shared_ptr<const render::Material> material();

 private:
  void rebuild();

  std::optional<render::Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  bool dirty_ = true;
  std::shared_ptr<render::Mesh> mesh_;
  std::shared_ptr<render::Material> material_;
};

}  // namespace engine
