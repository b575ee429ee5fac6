/*
 * Checks curves built from keys of time, value, incoming slope and outgoing slope. Keys are sorted
 * by time, values between them follow a Hermite curve, and times outside the range take the
 * nearest end value. The helper constructors, infinite slopes and keys that are not finite are
 * covered as well.
 */
#include "engine/anim/AnimationCurve.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(AnimationCurve, EvaluatesAtBetweenAndOutsideTheKeys) {
  // A jump arc: up with slope 4, down to 0 with slope -4.
  const AnimationCurve arc({{1.0f, 0.0f, -4.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}});
  ASSERT_EQ(arc.keys().size(), 3u);
  EXPECT_EQ(arc.keys()[1].time, 0.5f);  // keys are ordered whatever the input order
  struct Case {
    float time;
    float value;
  };
  const Case cases[] = {
      {0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f},  // at keys
      {-3.0f, 0.0f}, {7.0f, 0.0f},               // clamped outside
      // Hermite, s = 0.5, dt = 0.5: 0.5 * 0 + 0.125 * 0.5 * 4 + 0.5 * 1 - 0.125 * 0.5 * 0
      {0.25f, 0.75f},
      {0.75f, 0.75f},
  };
  for (const Case& c : cases) EXPECT_NEAR(arc.evaluate(c.time), c.value, 1e-6f) << "t=" << c.time;
  // NaN compares false with every key time, so it needs a defined answer of its own: 0.
  EXPECT_EQ(arc.evaluate(std::nanf("")), 0.0f);
}

TEST(AnimationCurve, HelperConstructors) {
  const AnimationCurve line = AnimationCurve::linear(0.0f, 2.0f, 4.0f, 10.0f);
  // From 2 at time 0 to 10 at time 4 the slope is 2, so time 2.5 gives 7.
  for (float t : {0.0f, 1.0f, 2.5f, 4.0f}) EXPECT_NEAR(line.evaluate(t), 2.0f + 2.0f * t, 1e-5f);
  EXPECT_EQ(line.evaluate(9.0f), 10.0f);

  const AnimationCurve ease = AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_NEAR(ease.evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(ease.evaluate(0.1f), 0.028f, 1e-6f);  // slow start: 3s^2 - 2s^3
  EXPECT_NEAR(ease.evaluate(0.9f), 0.972f, 1e-6f);

  const AnimationCurve flat = AnimationCurve::constant(0.0f, 1.0f, 3.5f);
  for (float t : {-1.0f, 0.3f, 2.0f}) EXPECT_EQ(flat.evaluate(t), 3.5f);
  // A curve without keys gives 0, and one with a single key gives that key's value at any time.
  EXPECT_EQ(AnimationCurve().evaluate(0.5f), 0.0f);
  EXPECT_EQ(AnimationCurve({{2.0f, 6.0f}}).evaluate(-1.0f), 6.0f);
}

TEST(AnimationCurve, InfiniteTangentStepsAndBadKeysAreDropped) {
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite slope cannot go through the Hermite formula. The segment holds its left value
  // instead, so 0.99 still gives 1, and it jumps to 5 exactly at the next key.
  const AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, inf, 0.0f}});
  EXPECT_EQ(step.evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.evaluate(1.0f), 5.0f);

  log::Capture capture;
  // One key has a NaN time and another an infinite value. Both are dropped with a log line each,
  // which leaves the key at 0.
  AnimationCurve curve({{0.0f, 0.0f}, {std::nanf(""), 3.0f}, {1.0f, inf}});
  EXPECT_EQ(curve.keys().size(), 1u);
  EXPECT_EQ(capture.count("not finite"), 2u);
  curve.addKey({2.0f, 4.0f});
  // Added after the key at 2 but placed before it, so addKey() must keep the order by time.
  curve.addKey({1.0f, 2.0f});
  ASSERT_EQ(curve.keys().size(), 3u);
  EXPECT_EQ(curve.keys()[1].time, 1.0f);
  EXPECT_FALSE(std::isnan(curve.evaluate(1.5f)));
}

}  // namespace
}  // namespace engine
