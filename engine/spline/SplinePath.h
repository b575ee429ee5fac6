#pragma once
// A spline placed in the scene. Points are in world space by default, or in the object's
// local space (then every query is turned into world space through the transform).
#include "engine/scene/Component.h"
#include "engine/spline/Spline.h"

namespace engine {

class SplinePath : public Component {
 public:
  enum class PointSpace { World, Local };

  SplinePath() = default;
  explicit SplinePath(Spline spline, PointSpace space = PointSpace::World) : spline(std::move(spline)), space(space) {}

  Spline spline;
  PointSpace space = PointSpace::World;

  // Samples in world space.
  SplineSample evaluate(double percent) const { return toWorld(spline.evaluate(percent)); }
  SplineSample evaluateByDistance(double distance, const ClipRange& clip = {}) const {
    return toWorld(spline.evaluateByDistance(distance, clip));
  }
  double length() const { return spline.length(); }
  double project(const glm::vec3& worldPoint, const ClipRange& clip = {}) const;

  SplineSample toWorld(SplineSample sample) const;
};

}  // namespace engine
