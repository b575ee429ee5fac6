#pragma once
// The tween system's own random numbers (shake directions): a small seeded generator, so the
// same seed gives the same shakes on every machine and standard library.
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class TweenRandom {
 public:
  static constexpr uint64_t kDefaultSeed = 0x5eed'7ee0'0000'0001ULL;

  explicit TweenRandom(uint64_t seed = kDefaultSeed) : state_(seed) {}
  void seed(uint64_t seed) { state_ = seed; }

  uint64_t next();
  // Uniform in [0, 1).
  float unit();
  float range(float low, float high) { return low + (high - low) * unit(); }
  // A uniformly distributed direction.
  glm::vec3 direction();

 private:
  uint64_t state_;
};

}  // namespace engine
