/*
 * Gives a renderer its own copy of the first material on demand, and tells from two frame stamps
 * whether it was drawn lately.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/scene/World.h"

namespace engine {

render::Material& MeshRenderer::material() {
  if (materials.empty()) materials.push_back(std::make_shared<render::Material>());
  if (!ownsFirstMaterial_) {
    materials[0] = std::make_shared<render::Material>(*materials[0]);
    ownsFirstMaterial_ = true;
  }
  return *materials[0];
}

bool MeshRenderer::isVisible() const {
  const bool drawnWhenLastGathered = drawnInFrame_ != 0 && drawnInFrame_ == gatheredInFrame_;
  // Gathered and drawn in frame 9, it still counts as visible in frame 10 but not in 11.
  return drawnWhenLastGathered && gatheredInFrame_ + 1 >= world().time().frameCount() && isActiveAndEnabled();
}

const std::shared_ptr<render::Material>& MeshRenderer::sharedMaterial() const {
  static const std::shared_ptr<render::Material> none;
  return materials.empty() ? none : materials[0];
}

}  // namespace engine
