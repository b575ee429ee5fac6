#pragma once
// Moves its object along a SplinePath by distance every frame (on game time), placing it on
// the road and turning it with the road. The offset is applied in the road's frame.
#include "engine/scene/Behaviour.h"
#include "engine/spline/SplineFollower.h"

namespace engine {

class SplinePath;

class SplinePathFollower : public Behaviour {
 public:
  Ref<SplinePath> path;
  SplineFollower follower;
  glm::vec3 offset{0.0f};  // right, up, forward in the road's frame
  bool applyRotation = true;

  void setDistance(double distance);
  double distance() const { return follower.distance(); }
  // Places the object for the current distance at once.
  void place();

 protected:
  void onUpdate() override;
};

}  // namespace engine
