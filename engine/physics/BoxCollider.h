#pragma once
// Plain data of one box collider as the world stores it. The scene's collider component
// keeps the id the world hands out and mirrors its transform into `pose`.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine::physics {

// Stable for the collider's life and never reused, so a stale id can't name a new box.
using ColliderId = std::uint32_t;
inline constexpr ColliderId kNoCollider = 0;

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

struct BoxCollider {
  glm::vec3 center{0.0f};  // in the pose's local space, like `size`
  glm::vec3 size{1.0f};
  Pose pose;
  bool trigger = false;
  bool enabled = true;
  // Moved by game code (the car, a swinging hammer). Every contact needs at least one.
  bool kinematic = false;
  int layer = 0;             // 0..31
  std::uint64_t userData = 0;  // e.g. the owning object's id
};

}  // namespace engine::physics
