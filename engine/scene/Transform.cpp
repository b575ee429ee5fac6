/*
 * Keeps a local pose and derives world values from it on demand. Every setter ends in a local
 * setter, which stores the value and calls invalidate() to mark this transform and its
 * descendants. The next world getter climbs to the parent, which refreshes itself first. Matrix,
 * rotation and inverse matrix are cached under separate flags, so reading one does not pay for the
 * others.
 */
#include "engine/scene/Transform.h"

#include "engine/math/Euler.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }

void Transform::setLocalPosition(const glm::vec3& position) {
  localPosition_ = position;
  invalidate();
}

void Transform::setLocalRotation(const glm::quat& rotation) {
  // Normalized so that rounding errors do not build up when rotate() keeps multiplying onto the
  // stored value.
  localRotation_ = glm::normalize(rotation);
  invalidate();
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

void Transform::setLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  invalidate();
}

namespace {

// translate * rotate * scale written out: the rotation's columns scaled, the position as the
// last column. The same values without the two 4x4 products.
glm::mat4 poseMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  const glm::mat3 r = glm::mat3_cast(rotation);
  return {glm::vec4(r[0] * scale.x, 0.0f), glm::vec4(r[1] * scale.y, 0.0f), glm::vec4(r[2] * scale.z, 0.0f),
          glm::vec4(position, 1.0f)};
}

// a * b for matrices whose last row is (0, 0, 0, 1), as every pose matrix is: the terms the
// full product would add are zeros, so the result is the same.
glm::mat4 affineProduct(const glm::mat4& a, const glm::mat4& b) {
  // The first three columns of b have w = 0, so a's translation is added only to the last column,
  // whose w is 1.
  const auto linear = [&a](const glm::vec4& column) { return a[0] * column.x + a[1] * column.y + a[2] * column.z; };
  return {linear(b[0]), linear(b[1]), linear(b[2]), linear(b[3]) + a[3]};
}

}  // namespace

void Transform::recompute() const {
  const glm::mat4 local = poseMatrix(localPosition_, localRotation_, localScale_);
  const Transform* p = parent();
  // Asking the parent through localToWorld() refreshes stale ancestors first, which keeps the rule
  // invalidate() relies on: a clean matrix has clean ancestors.
  localToWorld_ = p ? affineProduct(p->localToWorld(), local) : local;
  dirty_ = false;
  inverseDirty_ = true;
  if (++worldVersion_ == 0) worldVersion_ = 1;
}

glm::mat4 Transform::worldToLocal() const {
  // Must come before the flag test: a recompute here is what sets inverseDirty_, and testing first
  // could return the inverse of an old matrix.
  const glm::mat4& toWorld = localToWorld();
  if (inverseDirty_) {
    worldToLocal_ = glm::inverse(toWorld);
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

glm::quat Transform::rotation() const {
  if (rotationDirty_) {
    const Transform* p = parent();
    // Built from the chain of rotations instead of the matrix, so scale never enters it.
    worldRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }

// Measures the length of each matrix column, so signs are lost: a root scaled (-2, 1, 1) reports
// (2, 1, 1).
glm::vec3 Transform::lossyScale() const {
  const glm::mat4& m = localToWorld();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

void Transform::setPosition(const glm::vec3& position) {
  const Transform* p = parent();
  setLocalPosition(p ? glm::vec3(p->worldToLocal() * glm::vec4(position, 1.0f)) : position);
}

void Transform::setRotation(const glm::quat& rotation) {
  const Transform* p = parent();
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  setLocalRotation(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::translate(const glm::vec3& offset, Space space) {
  // A Self offset is rotated but not scaled: (0, 0, 1) moves one world unit whatever the object's
  // scale.
  setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat delta = quatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left, as below, about the
    // world's.
    setLocalRotation(localRotation_ * delta);
  } else {
    setRotation(delta * rotation());
  }
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 direction = target - position();
  if (glm::length(direction) < 1e-6f) return;
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 up = worldUp;
  // An up nearly parallel to forward would make the cross product almost zero. With the default up
  // and a target straight above, forward is (0, 1, 0), up becomes (0, 0, 1) and right comes out as
  // (-1, 0, 0).
  if (std::abs(glm::dot(forward, glm::normalize(worldUp))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // Left-handed basis: right = up x forward.
  const glm::vec3 right = glm::normalize(glm::cross(up, forward));
  const glm::vec3 trueUp = glm::cross(forward, right);
  setRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

// Stops early only when both flags are set: after a read of the matrix alone, rotationDirty_ is
// still true but the descendants may hold clean matrices that must be marked again.
void Transform::invalidate(bool force) {
  // A clean value implies clean ancestors, so a transform with both values dirty already has
  // dirty descendants.
  if (dirty_ && rotationDirty_ && !force) return;
  dirty_ = true;
  rotationDirty_ = true;
  for (size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform().invalidate(force);
}

}  // namespace engine
