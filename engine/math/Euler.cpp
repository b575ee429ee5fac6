#include "engine/math/Euler.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

#include <cmath>

namespace engine {

namespace {

// A turn about one axis. Most turns are about a single axis (a coin spinning, a wheel rolling):
// a zero angle gives exactly the identity, so it skips the sine and cosine.
glm::quat turn(float radians, const glm::vec3& axis) {
  return radians == 0.0f ? glm::quat(1, 0, 0, 0) : glm::angleAxis(radians, axis);
}

}  // namespace

glm::quat quatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = turn(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = turn(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = turn(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Values like -1e-7 wrap to 360 in float; keep the result strictly below 360.
  if (wrapped >= 360.0f) wrapped = 0.0f;
  return wrapped;
}

glm::vec3 eulerFromQuat(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // glm is column-major: m[col][row]. For R = Ry * Rx * Rz, row 1 col 2 is -sin(x).
  auto at = [&m](int row, int col) { return m[col][row]; };
  const float sinX = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: yaw and roll turn about the same axis; keep y at 0 and fold it all into z,
    // so authored rotations like (-90, 0, 180) read back as written.
    z = std::atan2(sinX * at(2, 0), at(0, 0));
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

}  // namespace engine
