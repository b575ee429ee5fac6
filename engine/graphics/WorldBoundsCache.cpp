/*
 * Recomputes the sphere and records the version, mesh id and revision that sphere() compares on
 * its next call.
 */
#include "engine/graphics/WorldBoundsCache.h"

#include "engine/render/DrawList.h"

namespace engine {

void WorldBoundsCache::refresh(std::uint32_t worldVersion, const glm::mat4& model, const render::Mesh& mesh) {
  sphere_ = render::worldSphere(mesh.data().bounds, model);
  worldVersion_ = worldVersion;
  mesh_ = mesh.id();
  revision_ = mesh.revision();
}

}  // namespace engine
