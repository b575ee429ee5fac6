/*
 * Supplies the offset curves behind shakes and punches. build() prepares a shape from the loop
 * length and at() samples it: a shake interpolates between stored random points, while a punch
 * evaluates a decaying sine and stores only its swing count. Build before sampling, because a
 * shake without points gives a zero offset.
 */
#include "engine/tween/OffsetBody.h"

#include "engine/tween/TweenManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::detail {
namespace {

// Rate times loop length, rounded: 10 per second over 0.25 s is 2.5, which gives 3. The cap is
// applied while the value is still a double, since casting a huge one to int is undefined.
int swingCount(float vibrato, double loopSeconds, int least) {
  const double swings = std::round(std::max(0.0f, vibrato) * std::max(0.0, loopSeconds));
  return std::max(least, static_cast<int>(std::min(swings, 10000.0)));
}

// Keeps only the axes the strength uses, so a shake along y swings fully along y.
glm::vec3 onAxes(const glm::vec3& direction, const glm::vec3& strength) {
  const glm::vec3 kept(strength.x != 0.0f ? direction.x : 0.0f, strength.y != 0.0f ? direction.y : 0.0f,
                       strength.z != 0.0f ? direction.z : 0.0f);
  const float length = glm::length(kept);
  return length > 1e-4f ? kept / length : glm::vec3(0.0f);
}

// `back` turned by up to `maxDegrees` about a random axis across it.
glm::vec3 deviate(const glm::vec3& back, float maxDegrees, TweenRandom& random) {
  if (maxDegrees <= 0.0f) return back;
  glm::vec3 axis = glm::cross(back, random.direction());
  // A random direction nearly parallel to `back` leaves no usable cross product. Try y, then x for
  // a `back` along y itself, so that normalize gets a non-zero axis.
  if (glm::length(axis) < 1e-4f) axis = glm::cross(back, glm::vec3(0.0f, 1.0f, 0.0f));
  if (glm::length(axis) < 1e-4f) axis = glm::vec3(1.0f, 0.0f, 0.0f);
  const float angle = glm::radians(random.range(-maxDegrees, maxDegrees));
  return glm::angleAxis(angle, glm::normalize(axis)) * back;
}

}  // namespace

TweenRandom& randomOf(TweenCore& core) { return core.manager->random(); }

void ShakeShape::build(TweenRandom& random, double loopSeconds) {
  const int segments = swingCount(options_.vibrato, loopSeconds, 2);
  const float randomness = std::clamp(options_.randomness, 0.0f, 180.0f);
  points_.assign(static_cast<size_t>(segments) + 1, glm::vec3(0.0f));
  glm::vec3 direction = onAxes(random.direction(), strength_);
  for (int i = 1; i < segments; ++i) {
    if (i > 1) {
      const glm::vec3 turned = onAxes(deviate(-direction, randomness, random), strength_);
      // The turn can leave nothing on the used axes; a plain reversal keeps the shake moving.
      direction = glm::length(turned) > 0.0f ? turned : -direction;
    }
    // With 4 segments the inner points get 0.75, 0.5 and 0.25 of the strength.
    const float amplitude = options_.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
    points_[static_cast<size_t>(i)] = direction * strength_ * amplitude;
  }
}

glm::vec3 ShakeShape::at(float t) const {
  if (points_.size() < 2) return glm::vec3(0.0f);
  const float segments = static_cast<float>(points_.size() - 1);
  const float scaled = std::clamp(t, 0.0f, 1.0f) * segments;
  // At t = 1 the cast lands on the last point, which has no successor; the limit keeps index + 1
  // valid.
  const auto index = std::min(static_cast<size_t>(scaled), points_.size() - 2);
  const float within = scaled - static_cast<float>(index);
  return points_[index] + (points_[index + 1] - points_[index]) * within;
}

void PunchShape::build(TweenRandom& /*random*/, double loopSeconds) {
  swings_ = static_cast<float>(swingCount(options_.vibrato, loopSeconds, 1));
}

// With 2 swings and full elasticity, t = 0.25 gives 0.75 of the punch and t = 0.75 gives -0.25.
glm::vec3 PunchShape::at(float t) const {
  // A sine of `swings_` half-waves under a straight decay to zero; the swings back past the
  // start are scaled by the elasticity.
  float wave = std::sin(std::numbers::pi_v<float> * swings_ * t);
  if (wave < 0.0f) wave *= std::clamp(options_.elasticity, 0.0f, 1.0f);
  return punch_ * (wave * (1.0f - t));
}

}  // namespace engine::detail
