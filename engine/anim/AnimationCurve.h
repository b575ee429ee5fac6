#pragma once
// A float over time through keyframes, cubic Hermite between neighbours. Before the first
// key the curve holds the first value and after the last key the last value. An infinite
// tangent makes a step: the segment holds its left key's value until the next key.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving it

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are ordered by time (keys with equal times keep their order); keys with a
  // non-finite time or value are logged and dropped.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  [[nodiscard]] static AnimationCurve constant(float t0, float t1, float value);
  [[nodiscard]] static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: a smooth start and stop.
  [[nodiscard]] static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

  void addKey(const Keyframe& key);
  [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }
  [[nodiscard]] bool empty() const { return keys_.empty(); }

  // 0 for a curve without keys; a non-finite time gives the first key's value.
  [[nodiscard]] float evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
