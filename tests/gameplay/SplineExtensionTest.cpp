/*
 * Checks how a distance in world units becomes a position, a set of axes and a percent on a road,
 * and how a percent moves when a distance is travelled. Straight and circular roads have exact
 * answers to compare with; generated roads are checked only for consistent spacing and for turning
 * the percent back into the distance. Percents run from 0 to 1, and input beyond either end stops
 * at that end.
 */
#include "GameplayFixtures.h"
#include "gameplay/SplineExtension.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

namespace gameplay_testing {
namespace {

// Compares each axis on its own, so a failure names the one that is off. A tolerance of 0 asks for
// exact equality.
void expectNear(const glm::vec3& got, const glm::vec3& want, float tolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(EvaluateByDistance, StraightRoadIsDistanceAlongZ) {
  const engine::Spline road = straightRoad(1000);
  for (const float d : {0.0f, 0.5f, 120.0f, 333.3f, 999.0f, 1000.0f}) {
    const engine::SplineSample s = SplineExtension::EvaluateByDistance(road, d);
    expectNear(s.position, {0, 0, d}, 1e-3f);
    expectNear(s.right, {1, 0, 0}, 1e-5f);
    expectNear(s.up, {0, 1, 0}, 1e-5f);
    EXPECT_NEAR(s.percent, d / 1000.0, 1e-6);
  }
}

TEST(EvaluateByDistance, BeyondTheEndsClampsToThem) {
  const engine::Spline road = straightRoad(500);
  const engine::SplineSample start = SplineExtension::EvaluateByDistance(road, 0);
  expectNear(start.position, {0, 0, 0}, 1e-5f);
  EXPECT_EQ(start.percent, 0.0);
  const engine::SplineSample end = SplineExtension::EvaluateByDistance(road, 750);
  expectNear(end.position, {0, 0, 500}, 1e-3f);
  EXPECT_EQ(end.percent, 1.0);
  expectNear(SplineExtension::EvaluateByDistance(road, -20).position, {0, 0, 0}, 1e-5f);
}

TEST(EvaluateByDistance, ArcRoadFollowsTheCircle) {
  constexpr float kRadius = 400;
  const engine::Spline road = arcRoad(kRadius, 90);
  // A quarter circle of radius 400 is about 628.3 long, so the largest distance sampled below,
  // 600, still lies on the arc.
  EXPECT_NEAR(road.length(), kRadius * glm::half_pi<float>(), 0.5);
  for (const float d : {0.0f, 100.0f, 250.0f, 500.0f, 600.0f}) {
    // Arc length over radius is the angle in radians: 100 / 400 = 0.25, which puts the point near
    // x 12.4, z 99.
    const float a = d / kRadius;
    const engine::SplineSample s = SplineExtension::EvaluateByDistance(road, d);
    expectNear(s.position, {kRadius - kRadius * std::cos(a), 0, kRadius * std::sin(a)}, 0.3f);
    // Forward is the tangent; on this right turn, right points at the centre (R, 0, 0).
    expectNear(s.forward, {std::sin(a), 0, std::cos(a)}, 1e-2f);
    expectNear(s.right, {std::cos(a), 0, -std::sin(a)}, 1e-2f);
    expectNear(s.up, {0, 1, 0}, 1e-4f);
  }
  // Past the arc's end: its end, heading +x.
  const engine::SplineSample end = SplineExtension::EvaluateByDistance(road, 10'000);
  expectNear(end.position, {kRadius, 0, kRadius}, 1e-2f);
  EXPECT_EQ(end.percent, 1.0);
}

TEST(EvaluateByDistance, GeneratedRoadsAreMeasuredInWorldUnits) {
  for (const engine::RoadSpline& road : realRoads()) {
    const engine::SplineSample a = SplineExtension::EvaluateByDistance(road.spline, 1000);
    const engine::SplineSample b = SplineExtension::EvaluateByDistance(road.spline, 1001);
    // The straight line between points one unit apart on the road is almost 1 long, as long as the
    // road barely bends within it.
    EXPECT_NEAR(glm::length(b.position - a.position), 1.0f, 1e-2f) << road.name;
    EXPECT_NEAR(road.spline.distanceAt(a.percent), 1000.0, 1e-2) << road.name;
  }
}

// start and want are percents, while distance is in world units and negative for travelling back.
struct TravelCase {
  double start;
  double distance;
  double want;
};

TEST(Travel, EndsAndZeroDistance) {
  const engine::Spline road = straightRoad(100);
  // On a road of 100, 30 units add 0.3, so 0.2 becomes 0.5. A start outside 0 to 1 is pulled to
  // the nearer end even when the distance is 0.
  for (const TravelCase& c : {TravelCase{1.0, 10, 1.0}, TravelCase{1.5, 10, 1.0}, TravelCase{0.0, -10, 0.0},
                              TravelCase{-0.5, -10, 0.0}, TravelCase{-0.5, 0, 0.0}, TravelCase{1.5, 0, 1.0},
                              TravelCase{0.3, 0, 0.3}, TravelCase{0.2, 30, 0.5}, TravelCase{0.5, -20, 0.3},
                              TravelCase{0.9, 50, 1.0}, TravelCase{0.1, -50, 0.0}}) {
    EXPECT_NEAR(SplineExtension::Travel(road, c.start, c.distance), c.want, 1e-9)
        << "from " << c.start << " by " << c.distance;
  }
  // A road without points gives 0, not the start percent that was passed in.
  EXPECT_EQ(SplineExtension::Travel(engine::Spline(), 0.2, 10), 0.0);
  // Empty road: every point is the origin, at percent 0.
  const engine::SplineSample nothing = SplineExtension::EvaluateByDistance(engine::Spline(), 50);
  expectNear(nothing.position, {0, 0, 0}, 0);
  EXPECT_EQ(nothing.percent, 0.0);
}

TEST(ClipPercent, FixedFullRangeLeavesPercents) {
  for (const double p : {0.0, 0.25, 1.0}) {
    EXPECT_EQ(SplineExtension::ClipPercent(p), p);
    EXPECT_EQ(SplineExtension::UnclipPercent(p), p);
  }
}

}  // namespace
}  // namespace gameplay_testing
