#pragma once
// Builds a road or tunnel mesh along a SplinePath into the MeshRenderer of its object: the
// builder's channels between the clip percents, with two materials (slot 0 and slot 1).
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/spline/SplineMeshBuilder.h"

#include <memory>

namespace engine {

class SplinePath;

class SplineMeshGenerator : public Component {
 public:
  Ref<SplinePath> path;
  SplineMeshBuilder builder;
  std::shared_ptr<render::Material> materials[SplineMeshChannel::kSlotCount];

  // Builds (or rebuilds) the mesh now. False when there is no path.
  bool rebuild();

 protected:
  void onCreate() override;
};

}  // namespace engine
