#include "engine/graphics/MeshRenderer.h"

namespace engine {

render::Material& MeshRenderer::material() {
  if (materials.empty()) materials.push_back(std::make_shared<render::Material>());
  if (!ownsFirstMaterial_) {
    materials[0] = std::make_shared<render::Material>(*materials[0]);
    ownsFirstMaterial_ = true;
  }
  return *materials[0];
}

const std::shared_ptr<render::Material>& MeshRenderer::sharedMaterial() const {
  static const std::shared_ptr<render::Material> none;
  return materials.empty() ? none : materials[0];
}

}  // namespace engine
