#pragma once
// A renderer's mesh bounds as a sphere in world space (render::worldSphere), kept between
// frames: most renderers stand still, and the draw list culls and sorts by this sphere every
// frame. Worked out again when the world matrix moved (Transform::worldVersion) or the mesh did
// (another mesh by id, an edit by revision).
#include "engine/render/Frame.h"
#include "engine/scene/Transform.h"

#include <cstdint>

namespace engine {

class WorldBoundsCache {
 public:
  const render::Sphere& sphere(const Transform& transform, const render::Mesh& mesh) {
    if (transform.worldVersion() != worldVersion_ || mesh.id() != mesh_ || mesh.revision() != revision_) {
      refresh(transform, mesh);
    }
    return sphere_;
  }

 private:
  void refresh(const Transform& transform, const render::Mesh& mesh);

  std::uint32_t worldVersion_ = 0;  // never a transform's version: nothing kept yet
  render::ResourceId mesh_ = 0;
  std::uint32_t revision_ = 0;
  render::Sphere sphere_;
};

}  // namespace engine
