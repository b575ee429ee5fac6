#include "engine/graphics/WorldBoundsCache.h"

#include "engine/render/DrawList.h"

namespace engine {

void WorldBoundsCache::refresh(const Transform& transform, const render::Mesh& mesh) {
  sphere_ = render::worldSphere(mesh.data().bounds, transform.localToWorld());
  worldVersion_ = transform.worldVersion();
  mesh_ = mesh.id();
  revision_ = mesh.revision();
}

}  // namespace engine
