/*
 * Checks the easing curves by their properties and by a few known values. Exact end points are
 * tested for the whole enum. Symmetry is tested through a table that groups each family's in, out
 * and in-out forms, and the same table drives the range and monotonicity checks. Curves that leave
 * 0..1 are flagged there and get a test of their own.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using engine::Ease;
using engine::applyEase;

constexpr float kTolerance = 1e-5f;

// The families, as (in, out, in-out).
struct Family {
  Ease in, out, inOut;
  bool overshoots;  // back and elastic leave 0..1 on the way
};

// Linear has no in and out forms, so it is missing here and is covered by the end point and known
// value tests.
constexpr Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, false},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, false},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, false},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, false},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, false},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, false},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, false},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, true},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, true},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, false},
};

TEST(Ease, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
  // Walks the enum by number, which relies on its values running from 0 to kEaseCount - 1 without
  // gaps.
  for (int i = 0; i < engine::kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(engine::easeName(ease)));
    // Exact comparison is intended: a curve that ended at 0.999999 would leave an eased value
    // short of its target.
    EXPECT_EQ(applyEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(applyEase(ease, 1.0f), 1.0f);
    // Out of range input is pinned to the ends, never extrapolated.
    EXPECT_EQ(applyEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(applyEase(ease, 1.5f), 1.0f);
  }
}

TEST(Ease, OutMirrorsInAndInOutIsInOnEachHalf) {
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(std::string(engine::easeName(family.in)));
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
      // The out form is the in form turned by half a circle. For the quadratic at 0.5: 1 - 0.25 =
      // 0.75.
      EXPECT_NEAR(applyEase(family.out, t), 1.0f - applyEase(family.in, 1.0f - t), kTolerance) << t;
      // The first half is the in curve at double speed and half height, the second half its mirror
      // image. For the quadratic at 0.25: 0.5 squared, halved, is 0.125.
      const float expected =
          t < 0.5f ? applyEase(family.in, 2.0f * t) / 2.0f : 1.0f - applyEase(family.in, 2.0f - 2.0f * t) / 2.0f;
      // In-out back uses a larger overshoot for its halves than plain back.
      if (family.in != Ease::InBack && family.in != Ease::InElastic) {
        EXPECT_NEAR(applyEase(family.inOut, t), expected, kTolerance) << t;
      }
    }
    // The midpoint holds for back and elastic too, although their halves are left out of the
    // comparison above.
    EXPECT_NEAR(applyEase(family.inOut, 0.5f), 0.5f, kTolerance);
  }
}

TEST(Ease, EasesThatDoNotOvershootStayInRangeAndNeverGoBack) {
  for (const Family& family : kFamilies) {
    if (family.overshoots) continue;
    for (Ease ease : {family.in, family.out, family.inOut}) {
      SCOPED_TRACE(std::string(engine::easeName(ease)));
      // Starting from 0, the value at t = 0, makes the first sample subject to the no-going-back
      // check as well.
      float last = 0.0f;
      for (float t = 0.01f; t <= 1.0f; t += 0.01f) {
        const float v = applyEase(ease, t);
        EXPECT_GE(v, -kTolerance);
        EXPECT_LE(v, 1.0f + kTolerance);
        // Bounce dips between its arcs; the polynomial families only rise.
        if (family.in != Ease::InBounce) {
          EXPECT_GE(v, last - kTolerance);
        }
        last = v;
      }
    }
  }
}

TEST(Ease, KnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The powers of 0.5 can be read off directly. The exponential gives 2^(10 * 0.5 - 10) = 2^-5 =
  // 0.03125, and its out form one minus that. The last bounce row lies on the second arc: 7.5625 *
  // (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(std::numbers::pi_v<float> / 4.0f)},
      {Ease::OutSine, 0.5f, std::sin(std::numbers::pi_v<float> / 4.0f)},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first arc lands on the floor
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, kTolerance) << engine::easeName(c.ease) << " at " << c.t;
  }
}

TEST(Ease, BackAndElasticOvershoot) {
  float lowestBack = 1.0f;
  float highestOutBack = 0.0f;
  float highestOutElastic = 0.0f;
  // Samples in steps of 0.01 and keeps the extremes. A sampled peak can fall slightly short of the
  // true one, which the 0.01 tolerance below allows for.
  for (float t = 0.01f; t < 1.0f; t += 0.01f) {
    lowestBack = std::min(lowestBack, applyEase(Ease::InBack, t));
    highestOutBack = std::max(highestOutBack, applyEase(Ease::OutBack, t));
    highestOutElastic = std::max(highestOutElastic, applyEase(Ease::OutElastic, t));
  }
  EXPECT_NEAR(lowestBack, -0.1f, 0.01f);  // the usual back swing of about 10 %
  // Mirrors the dip of the in form: 1 - (-0.1) = 1.1.
  EXPECT_NEAR(highestOutBack, 1.1f, 0.01f);
  EXPECT_GT(highestOutElastic, 1.2f);
}

}  // namespace
