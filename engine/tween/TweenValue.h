#pragma once
// What a tween needs to know about each value type it can drive: how to blend two values, how
// to add a relative amount, and where loop k of an incremental loop starts. Blends return the
// exact end points at 0 and 1, so a finished tween never leaves float drift behind.
#include "engine/render/Color.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <type_traits>

namespace engine {

template <class T>
struct TweenValue;  // no primary definition: only the types below can be tweened

// float and the glm vectors: straight lines.
template <class T>
struct LinearTweenValue {
  static T blend(const T& a, const T& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return a + (b - a) * t;
  }
  static T add(const T& base, const T& amount) { return base + amount; }
  // Start of loop k when each loop carries on from where the previous one ended.
  static T loopStart(const T& start, const T& end, int k) {
    if (k == 0) return start;
    if (k == 1) return end;
    return start + (end - start) * static_cast<float>(k);
  }
};

template <>
struct TweenValue<float> : LinearTweenValue<float> {};
template <>
struct TweenValue<glm::vec2> : LinearTweenValue<glm::vec2> {};
template <>
struct TweenValue<glm::vec3> : LinearTweenValue<glm::vec3> {};
template <>
struct TweenValue<glm::vec4> : LinearTweenValue<glm::vec4> {};

template <>
struct TweenValue<Color> {
  static glm::vec4 vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
  static Color color(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }
  static Color blend(const Color& a, const Color& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return color(LinearTweenValue<glm::vec4>::blend(vec(a), vec(b), t));
  }
  static Color add(const Color& base, const Color& amount) { return color(vec(base) + vec(amount)); }
  static Color loopStart(const Color& start, const Color& end, int k) {
    if (k == 0) return start;
    if (k == 1) return end;
    return color(LinearTweenValue<glm::vec4>::loopStart(vec(start), vec(end), k));
  }
};

// Rotations: spherical blend along the shorter arc; a relative amount is applied on top of the
// start (start * amount); incremental loops repeat the start-to-end turn.
template <>
struct TweenValue<glm::quat> {
  static glm::quat blend(const glm::quat& a, const glm::quat& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return glm::normalize(glm::slerp(a, b, t));
  }
  static glm::quat add(const glm::quat& base, const glm::quat& amount) { return glm::normalize(base * amount); }
  static glm::quat loopStart(const glm::quat& start, const glm::quat& end, int k) {
    if (k == 0) return start;
    if (k == 1) return end;
    glm::quat turn = glm::inverse(start) * end;
    if (turn.w < 0.0f) turn = -turn;  // the shorter way round, as blend goes
    const float angle = glm::angle(turn);
    if (angle < 1e-6f) return start;
    return glm::normalize(start * glm::angleAxis(angle * static_cast<float>(k), glm::axis(turn)));
  }
};

template <class T>
inline constexpr bool kIsTweenValue = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                                      std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                                      std::is_same_v<T, Color> || std::is_same_v<T, glm::quat>;

}  // namespace engine
