#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// cached and recomputed lazily after a change anywhere up the hierarchy.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }
  Transform* parent() const;

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const;
  void setLocalPosition(const glm::vec3& position);
  void setLocalRotation(const glm::quat& rotation);
  void setLocalEulerAngles(const glm::vec3& degrees);
  void setLocalScale(const glm::vec3& scale);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& position);
  void setRotation(const glm::quat& rotation);
  void setEulerAngles(const glm::vec3& degrees);

  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  // Inline: the render stage and the hit tests ask it of every item every frame, and it is
  // almost always up to date.
  const glm::mat4& localToWorld() const {
    if (dirty_) recompute();
    return localToWorld_;
  }
  // Moves each time the world matrix is recomputed, after a change to this transform or one
  // above it: a cache of something worked out from the matrix (bounds, a screen rect) compares
  // it instead of the 16 floats. Never 0, so 0 can stand for "not seen yet".
  std::uint32_t worldVersion() const {
    if (dirty_) recompute();
    return worldVersion_;
  }
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

  void translate(const glm::vec3& offset, Space space = Space::Self);
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  // Turns forward towards the target, keeping `worldUp` as close to up as possible.
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

 private:
  friend class SceneObject;
  void invalidate(bool force = false);  // this and every descendant
  void recompute() const;               // the world matrix, from the parent's

  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 localToWorld_{1.0f};
  mutable bool dirty_ = true;
  mutable std::uint32_t worldVersion_ = 0;
  // Kept apart from the matrix: most transforms that move are never asked their rotation.
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool rotationDirty_ = true;
  // worldToLocal() kept until the world matrix is recomputed: hit tests ask it per element.
  mutable glm::mat4 worldToLocal_{1.0f};
  mutable bool inverseDirty_ = true;
};

}  // namespace engine
