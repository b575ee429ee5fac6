/*
 * Builds tweens that animate a transform's position, rotation or scale. Each function hands a
 * getter, a setter and the target values to the tween manager of the world that owns the
 * transform's object, and returns the handle it gets. The getters and setters hold the transform
 * by reference and run long after the call returns, so they depend on the tween being bound to
 * that object. Single-axis versions share one helper, and Euler and uniform-scale versions convert
 * their argument and forward.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/math/Euler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <utility>

namespace engine::tween {
namespace {

// Goes through the object to its world, so the transform must belong to an object in a world when
// a tween is made.
TweenManager& tweensOf(Transform& t) { return t.object().world().tweens(); }

// One component of a vector property, the others left as they are at each step.
template <class Get, class Set>
Tween axisTween(Transform& t, Axis axis, float to, float duration, Get get, Set set) {
  // The enum values 0, 1 and 2 serve directly as vector indices.
  const int i = static_cast<int>(axis);
  return tweensOf(t).to<float>(
      t.object(), [&t, i, get] { return get(t)[i]; },
      [&t, i, get, set](const float& v) {
        // Reads the vector afresh at each step instead of keeping a copy, so tweens on different
        // axes can run together: a moveX does not undo what a moveY has just written.
        glm::vec3 whole = get(t);
        whole[i] = v;
        set(t, whole);
      },
      to, duration);
}

}  // namespace

// Reads and writes the world position, so the target stays a world point even if a parent moves;
// localMove() follows the parent instead.
Tween move(Transform& t, const glm::vec3& to, float duration) {
  return tweensOf(t).to<glm::vec3>(
      t.object(), [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.setPosition(v); }, to, duration);
}

Tween localMove(Transform& t, const glm::vec3& to, float duration) {
  return tweensOf(t).to<glm::vec3>(
      t.object(), [&t] { return t.localPosition(); }, [&t](const glm::vec3& v) { t.setLocalPosition(v); }, to,
      duration);
}

Tween moveAxis(Transform& t, Axis axis, float to, float duration) {
  return axisTween(
      t, axis, to, duration, [](const Transform& x) { return x.position(); },
      [](Transform& x, const glm::vec3& v) { x.setPosition(v); });
}

Tween localMoveAxis(Transform& t, Axis axis, float to, float duration) {
  return axisTween(
      t, axis, to, duration, [](const Transform& x) { return x.localPosition(); },
      [](Transform& x, const glm::vec3& v) { x.setLocalPosition(v); });
}

Tween rotate(Transform& t, const glm::quat& to, float duration) {
  return tweensOf(t).to<glm::quat>(
      t.object(), [&t] { return t.rotation(); }, [&t](const glm::quat& q) { t.setRotation(q); }, to, duration);
}

// The angles become one quaternion at once, so full turns are lost: 370 degrees about an axis ends
// in the same orientation as 10.
Tween rotate(Transform& t, const glm::vec3& eulerDegrees, float duration) {
  return rotate(t, quatFromEuler(eulerDegrees), duration);
}

Tween localRotate(Transform& t, const glm::quat& to, float duration) {
  return tweensOf(t).to<glm::quat>(
      t.object(), [&t] { return t.localRotation(); }, [&t](const glm::quat& q) { t.setLocalRotation(q); }, to,
      duration);
}

Tween localRotate(Transform& t, const glm::vec3& eulerDegrees, float duration) {
  return localRotate(t, quatFromEuler(eulerDegrees), duration);
}

// Works on the local scale, so any scaling by parents still comes on top.
Tween scale(Transform& t, const glm::vec3& to, float duration) {
  return tweensOf(t).to<glm::vec3>(
      t.object(), [&t] { return t.localScale(); }, [&t](const glm::vec3& v) { t.setLocalScale(v); }, to, duration);
}

Tween scale(Transform& t, float to, float duration) { return scale(t, glm::vec3(to), duration); }

Tween scaleAxis(Transform& t, Axis axis, float to, float duration) {
  return axisTween(
      t, axis, to, duration, [](const Transform& x) { return x.localScale(); },
      [](Transform& x, const glm::vec3& v) { x.setLocalScale(v); });
}

// The strength is per axis, and an axis with strength 0 stays still: (0, 2, 0) shakes along y
// only. Working on the local position lets the object keep following its parent while it shakes.
Tween shakePosition(Transform& t, float duration, const glm::vec3& strength, const ShakeOptions& options) {
  return tweensOf(t).shake<glm::vec3>(
      t.object(), [&t] { return t.localPosition(); }, [&t](const glm::vec3& v) { t.setLocalPosition(v); }, duration,
      strength, options);
}

// The value is a quaternion but the strength stays a vector of Euler degrees; each offset is
// turned into a rotation and applied on top of the start rotation.
Tween shakeRotation(Transform& t, float duration, const glm::vec3& strength, const ShakeOptions& options) {
  return tweensOf(t).shake<glm::quat>(
      t.object(), [&t] { return t.localRotation(); }, [&t](const glm::quat& q) { t.setLocalRotation(q); }, duration,
      strength, options);
}

Tween shakeScale(Transform& t, float duration, const glm::vec3& strength, const ShakeOptions& options) {
  return tweensOf(t).shake<glm::vec3>(
      t.object(), [&t] { return t.localScale(); }, [&t](const glm::vec3& v) { t.setLocalScale(v); }, duration,
      strength, options);
}

// The first swing goes towards `punch`, and later ones alternate and shrink. The punch comes
// before the duration here, whereas shakes take the duration first.
Tween punchPosition(Transform& t, const glm::vec3& punch, float duration, const PunchOptions& options) {
  return tweensOf(t).punch<glm::vec3>(
      t.object(), [&t] { return t.localPosition(); }, [&t](const glm::vec3& v) { t.setLocalPosition(v); }, punch,
      duration, options);
}

Tween punchRotation(Transform& t, const glm::vec3& punch, float duration, const PunchOptions& options) {
  return tweensOf(t).punch<glm::quat>(
      t.object(), [&t] { return t.localRotation(); }, [&t](const glm::quat& q) { t.setLocalRotation(q); }, punch,
      duration, options);
}

// The punch is added to the scale, not multiplied: 0.2 on a scale of 1 swings towards 1.2.
Tween punchScale(Transform& t, const glm::vec3& punch, float duration, const PunchOptions& options) {
  return tweensOf(t).punch<glm::vec3>(
      t.object(), [&t] { return t.localScale(); }, [&t](const glm::vec3& v) { t.setLocalScale(v); }, punch, duration,
      options);
}

Tween path(Transform& t, std::vector<glm::vec3> points, float duration, const PathOptions& options) {
  // Left empty unless facing is wanted; the path body then skips the look-ahead work.
  detail::PathBody::Orient orient;
  if (options.orient) {
    // Copied out because the callback outlives `options`, which is only a reference.
    const bool local = options.local;
    orient = [&t, local](const glm::vec3& /*position*/, const glm::vec3& ahead) {
      const Transform* parent = t.parent();
      // Points of a local path are in the parent's space, so they are converted to world space for
      // facing. Without a parent the two spaces are the same. The parent is looked up on each
      // call, so a change of parent during the tween is respected.
      t.lookAt(local && parent ? parent->transformPoint(ahead) : ahead);
    };
  }
  // The choice of space must match the one used for facing above: getter, setter and points all
  // have to be in the same space.
  if (options.local) {
    return tweensOf(t).path(
        t.object(), [&t] { return t.localPosition(); }, [&t](const glm::vec3& v) { t.setLocalPosition(v); },
        std::move(points), duration, std::move(orient), options.lookAhead);
  }
  return tweensOf(t).path(
      t.object(), [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.setPosition(v); }, std::move(points),
      duration, std::move(orient), options.lookAhead);
}

}  // namespace engine::tween
