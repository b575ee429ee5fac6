#pragma once
// A renderer's mesh bounds as a sphere in world space (render::worldSphere), kept between
// frames: most renderers stand still, and the draw list culls and sorts by this sphere every
// frame. Worked out again when the world matrix moved (Transform::worldVersion) or the mesh did
// (another mesh by id, an edit by revision).
#include "engine/render/Frame.h"

#include <glm/mat4x4.hpp>

#include <cstdint>

namespace engine {

class WorldBoundsCache {
 public:
  // `worldVersion` and `model` are the renderer's transform's, read by the caller once for both.
  const render::Sphere& sphere(std::uint32_t worldVersion, const glm::mat4& model, const render::Mesh& mesh) {
    if (worldVersion != worldVersion_ || mesh.id() != mesh_ || mesh.revision() != revision_) {
      refresh(worldVersion, model, mesh);
    }
    return sphere_;
  }

 private:
  void refresh(std::uint32_t worldVersion, const glm::mat4& model, const render::Mesh& mesh);

  std::uint32_t worldVersion_ = 0;  // never a transform's version: nothing kept yet
  render::ResourceId mesh_ = 0;
  std::uint32_t revision_ = 0;
  render::Sphere sphere_;
};

}  // namespace engine
