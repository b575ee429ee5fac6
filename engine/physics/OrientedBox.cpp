/*
 * Places a collider's local box in world space, encloses it in axis-aligned bounds and tests two
 * placed boxes for overlap. The bounds are a cheap filter before the exact test. Both sums project
 * half extents onto axes, so they rely on the unit-length axes that fromLocal() makes from a
 * normalized rotation.
 */
#include "engine/physics/OrientedBox.h"

#include <cmath>

namespace engine::physics {

OrientedBox OrientedBox::fromLocal(const glm::vec3& localCenter, const glm::vec3& size,
                                   const glm::vec3& position, const glm::quat& rotation,
                                   const glm::vec3& scale) {
  const glm::quat q = glm::normalize(rotation);
  OrientedBox box;
  // Scale applies first, then rotation, then position: with no rotation, a local centre of (1, 0,
  // 0), scale (2, 1, 1) and position (10, 0, 0) give (12, 0, 0).
  box.center = position + q * (scale * localCenter);
  box.axes = {q * glm::vec3(1, 0, 0), q * glm::vec3(0, 1, 0), q * glm::vec3(0, 0, 1)};
  box.halfExtents = glm::abs(scale * size) * 0.5f;
  return box;
}

Aabb OrientedBox::bounds() const {
  glm::vec3 reach(0.0f);
  for (int i = 0; i < 3; ++i) reach += glm::abs(axes[i]) * halfExtents[i];
  return {center - reach, center + reach};
}

bool overlaps(const OrientedBox& a, const OrientedBox& b) {
  // Nearly parallel edges make the cross-product axes vanish; the epsilon keeps those
  // axes from reporting a false separation.
  constexpr float kEpsilon = 1e-6f;
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + kEpsilon;
    }
  const glm::vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    const float ra = ea[i];
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // Strictly greater, so touching faces count as overlap. Aligned boxes with half extents 0.5
    // and centres 1.2 apart separate here, since 1.2 exceeds about 1.0.
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float rb = eb[j];
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
  }
  // Axes a_i x b_j.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // This axis is perpendicular to a's axis i and b's axis j, so those two half extents add
      // nothing to the radii.
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(dist) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace engine::physics
