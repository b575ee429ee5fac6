/*
 * Moves a follower along straight splines and checks its distance, which counts from the start of
 * its clip. The follower is handed the spline on each call that needs one, so the same follower
 * can be used with different splines.
 */
#include "engine/spline/SplineFollower.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

Spline straight(float length) {
  SplinePoint a;
  SplinePoint b;
  b.position = {0, 0, length};
  return Spline({a, b}, SplineType::Linear, false, 4);
}

TEST(SplineFollower, MovesBySpeedAndStopsAtTheEndOfItsClip) {
  const Spline s = straight(100);
  SplineFollower follower({0.1, 0.5});
  follower.setSpeed(15.0);
  follower.advance(s, 2.0);
  EXPECT_DOUBLE_EQ(follower.distance(), 30.0);
  EXPECT_NEAR(follower.sample(s).position.z, 40.0f, 1e-4f);  // measured from the clip start
  EXPECT_FALSE(follower.atEnd(s));
  follower.advance(s, 10.0);
  // The clip covers 10 to 50 of the 100 units, so the distance stops at 40.
  EXPECT_NEAR(follower.distance(), 40.0, 1e-5);
  EXPECT_NEAR(follower.sample(s).position.z, 50.0f, 1e-4f);
  EXPECT_TRUE(follower.atEnd(s));
  // The sign of the speed decides which end counts: moving backwards, the end is distance 0.
  follower.setSpeed(-1.0);
  EXPECT_FALSE(follower.atEnd(s));
  follower.setDistance(s, -5.0);
  EXPECT_EQ(follower.distance(), 0.0);
  EXPECT_TRUE(follower.atEnd(s));
}

TEST(SplineFollower, LoopWrapsBothWays) {
  const Spline s = straight(100);
  SplineFollower follower({}, SplineFollower::Wrap::Loop);
  follower.setDistance(s, 250.0);
  EXPECT_NEAR(follower.distance(), 50.0, 1e-4);
  // Negative distances wrap from the far end: -10 becomes 90.
  follower.setDistance(s, -10.0);
  EXPECT_NEAR(follower.distance(), 90.0, 1e-4);
  EXPECT_FALSE(follower.atEnd(s));
}

TEST(SplineFollower, EmptySplineAndBadDistanceStayAtZero) {
  const Spline empty;
  SplineFollower follower;
  follower.setDistance(empty, 20.0);
  EXPECT_EQ(follower.distance(), 0.0);
  const Spline s = straight(10);
  // NaN must become 0 rather than be stored.
  follower.setDistance(s, std::nan(""));
  EXPECT_EQ(follower.distance(), 0.0);
}

}  // namespace
}  // namespace engine
