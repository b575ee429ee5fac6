/*
 * Stores keyframes sorted by time and interpolates between them. The constructor and addKey() both
 * filter through usable() and keep the order, and evaluate() relies on this for its binary search.
 * The factory functions only choose the tangents that give the wanted shape.
 */
#include "engine/anim/AnimationCurve.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool usable(const Keyframe& key) {
  // Infinite tangents are let through because they mark steps; NaN ones are not.
  if (std::isfinite(key.time) && std::isfinite(key.value) && !std::isnan(key.inTangent) && !std::isnan(key.outTangent))
    return true;
  log::warn("anim", "curve key at time {} with value {} is not finite; dropped", key.time, key.value);
  return false;
}

bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  keys_.reserve(keys.size());
  for (const Keyframe& key : keys)
    if (usable(key)) keys_.push_back(key);
  std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time would divide by zero, so the slope falls back to 0.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void AnimationCurve::addKey(const Keyframe& key) {
  if (!usable(key)) return;
  // upper_bound places the key after those with an equal time, the same order the constructor's
  // stable sort gives.
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, earlier), key);
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!std::isfinite(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The checks above leave `time` strictly between the first and last key, so `next` is neither
  // begin nor end and `dt` is above 0. Where keys share a time, the last of them becomes `a`.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, earlier);
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float dt = b.time - a.time;
  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite blend. For linear(0, 0, 2, 10) at time 1, s is 0.5 and the slope 5: 0 + 0.125*2*5 +
  // 0.5*10 - 0.125*2*5 = 5.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * dt * b.inTangent;
}

}  // namespace engine
