/*
 * Converts between the spline's point space and world space: samples go out through toWorld, and
 * points to project come in through the inverse transform.
 */
#include "engine/spline/SplinePath.h"

#include "engine/scene/SceneObject.h"

namespace engine {

SplineSample SplinePath::toWorld(SplineSample sample) const {
  if (space == PointSpace::World) return sample;
  const Transform& t = object().transform();
  const glm::quat turn = t.rotation();
  sample.position = t.transformPoint(sample.position);
  // The axes are only rotated, so the object's scale changes the position but not their length.
  sample.rotation = turn * sample.rotation;
  sample.forward = turn * sample.forward;
  sample.up = turn * sample.up;
  sample.right = turn * sample.right;
  return sample;
}

double SplinePath::project(const glm::vec3& worldPoint, const ClipRange& clip) const {
  const glm::vec3 point = space == PointSpace::World ? worldPoint : object().transform().inverseTransformPoint(worldPoint);
  return spline.project(point, clip);
}

}  // namespace engine
