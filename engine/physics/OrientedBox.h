#pragma once
// A box in world space: centre, three unit axes and half extents along them. Colliders are
// turned into these once per move, so the overlap test never touches a transform.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>

namespace engine::physics {

struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  [[nodiscard]] bool overlaps(const Aabb& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
  }
};

struct OrientedBox {
  glm::vec3 center{0.0f};
  std::array<glm::vec3, 3> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
  glm::vec3 halfExtents{0.5f};

  // A box of `size` around `localCenter` in the local space of a pose. Negative scales
  // and sizes count by their magnitude (a mirrored box covers the same space).
  [[nodiscard]] static OrientedBox fromLocal(const glm::vec3& localCenter, const glm::vec3& size,
                                             const glm::vec3& position, const glm::quat& rotation,
                                             const glm::vec3& scale);

  [[nodiscard]] Aabb bounds() const;
};

// Separating axis test over the 15 candidate axes. Touching boxes overlap.
[[nodiscard]] bool overlaps(const OrientedBox& a, const OrientedBox& b);

}  // namespace engine::physics
