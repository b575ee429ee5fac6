#include "engine/tween/TweenRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

uint64_t TweenRandom::next() {
  // splitmix64: one add and a strong mix; every state gives a distinct output.
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

float TweenRandom::unit() {
  // 24 high bits: every value is exact in a float and below 1.
  return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

glm::vec3 TweenRandom::direction() {
  // Uniform on the sphere: uniform height, uniform angle around it.
  const float z = range(-1.0f, 1.0f);
  const float angle = range(0.0f, 2.0f * std::numbers::pi_v<float>);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace engine
