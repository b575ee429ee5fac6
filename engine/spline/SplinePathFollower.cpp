/*
 * Ties a follower to a path and an object: each update first advances the distance, then place
 * samples the spline there and moves the object. Without a path, calls leave both unchanged.
 */
#include "engine/spline/SplinePathFollower.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/spline/SplinePath.h"

namespace engine {

void SplinePathFollower::setDistance(double distance) {
  if (SplinePath* p = path.get()) {
    follower.setDistance(p->spline, distance);
    place();
  }
}

void SplinePathFollower::place() {
  SplinePath* p = path.get();
  if (!p) return;
  const SplineSample s = p->toWorld(follower.sample(p->spline));
  // Uses the sample's world axes, so the offset turns with the road.
  transform().setPosition(s.position + s.right * offset.x + s.up * offset.y + s.forward * offset.z);
  if (applyRotation) transform().setRotation(s.rotation);
}

void SplinePathFollower::onUpdate() {
  SplinePath* p = path.get();
  if (!p) return;
  follower.advance(p->spline, world().time().deltaTime());
  place();
}

}  // namespace engine
