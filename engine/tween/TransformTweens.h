#pragma once
// Tween shortcuts for transforms, each a one-liner over TweenManager::to/shake/punch/path. They
// run on the World of the transform's object and are bound to that object: destroying it kills
// them. UI shortcuts (anchored position, fill, alpha, size) follow the same pattern.
//
//   tween::localMoveX(child, -7.0f, 0.5f).relative().ease(Ease::Linear);
//   tween::scale(coinBg, 1.0f, 0.2f).whenCompleted([this] { closeCoinSoon(); });
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Transform;

namespace tween {

enum class Axis { X = 0, Y = 1, Z = 2 };

// Positions: world (move) and local (localMove), whole or one axis.
Tween move(Transform& transform, const glm::vec3& to, float duration);
Tween localMove(Transform& transform, const glm::vec3& to, float duration);
Tween moveAxis(Transform& transform, Axis axis, float to, float duration);
Tween localMoveAxis(Transform& transform, Axis axis, float to, float duration);
inline Tween moveX(Transform& t, float to, float duration) { return moveAxis(t, Axis::X, to, duration); }
inline Tween moveY(Transform& t, float to, float duration) { return moveAxis(t, Axis::Y, to, duration); }
inline Tween moveZ(Transform& t, float to, float duration) { return moveAxis(t, Axis::Z, to, duration); }
inline Tween localMoveX(Transform& t, float to, float duration) { return localMoveAxis(t, Axis::X, to, duration); }
inline Tween localMoveY(Transform& t, float to, float duration) { return localMoveAxis(t, Axis::Y, to, duration); }
inline Tween localMoveZ(Transform& t, float to, float duration) { return localMoveAxis(t, Axis::Z, to, duration); }

// Rotations along the shorter arc, to Euler degrees (engine/math/Euler.h) or to a quaternion.
// relative() turns by the amount on top of the start rotation.
Tween rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
Tween rotate(Transform& transform, const glm::quat& to, float duration);
Tween localRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
Tween localRotate(Transform& transform, const glm::quat& to, float duration);

// Local scale, whole (a float scales every axis alike) or one axis.
Tween scale(Transform& transform, const glm::vec3& to, float duration);
Tween scale(Transform& transform, float to, float duration);
Tween scaleAxis(Transform& transform, Axis axis, float to, float duration);
inline Tween scaleX(Transform& t, float to, float duration) { return scaleAxis(t, Axis::X, to, duration); }
inline Tween scaleY(Transform& t, float to, float duration) { return scaleAxis(t, Axis::Y, to, duration); }
inline Tween scaleZ(Transform& t, float to, float duration) { return scaleAxis(t, Axis::Z, to, duration); }

// Shakes of the local position, local rotation (strength in degrees) or local scale; they end
// exactly where they started. A float strength shakes every axis.
Tween shakePosition(Transform& transform, float duration, const glm::vec3& strength, const ShakeOptions& options = {});
Tween shakeRotation(Transform& transform, float duration, const glm::vec3& strength, const ShakeOptions& options = {});
Tween shakeScale(Transform& transform, float duration, const glm::vec3& strength, const ShakeOptions& options = {});
inline Tween shakePosition(Transform& t, float duration, float strength, const ShakeOptions& options = {}) {
  return shakePosition(t, duration, glm::vec3(strength), options);
}
inline Tween shakeRotation(Transform& t, float duration, float strength, const ShakeOptions& options = {}) {
  return shakeRotation(t, duration, glm::vec3(strength), options);
}
inline Tween shakeScale(Transform& t, float duration, float strength, const ShakeOptions& options = {}) {
  return shakeScale(t, duration, glm::vec3(strength), options);
}

// Punches of the local position, local rotation (degrees) or local scale.
Tween punchPosition(Transform& transform, const glm::vec3& punch, float duration, const PunchOptions& options = {});
Tween punchRotation(Transform& transform, const glm::vec3& punch, float duration, const PunchOptions& options = {});
Tween punchScale(Transform& transform, const glm::vec3& punch, float duration, const PunchOptions& options = {});

struct PathOptions {
  bool local = false;        // the points are local positions
  bool orient = false;       // turn to face along the path
  float lookAhead = 0.01f;   // how far ahead (fraction of the path) it faces
};
Tween path(Transform& transform, std::vector<glm::vec3> points, float duration, const PathOptions& options = {});

}  // namespace tween
}  // namespace engine
