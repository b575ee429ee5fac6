#pragma once
// Euler angles in degrees, applied z, then x, then y (so q = qy * qx * qz); read back in [0, 360).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& rotation);

// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

}  // namespace engine
