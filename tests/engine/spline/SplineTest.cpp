/*
 * Checks how a spline maps between percent, distance and position, using shapes whose answers are
 * known in advance. Straight lines give exact lengths, circles give a known circumference, and a
 * bending road stands for ordinary use. Percent runs from 0 to 1 over the whole spline, and
 * distance is measured along the curve. Many tests go one way and back again, so an error in
 * either direction shows up. The last tests cover clips, frames on awkward shapes, edits that must
 * rebuild the samples, and splines with one point or none.
 */
#include "engine/spline/Spline.h"

#include "engine/core/Log.h"
#include "SplineTestPoints.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using spline_test::at;

using spline_test::expectNear;

// Starts at (0, 0, radius) and turns towards +x, so count 4 and radius 50 give (0, 0, 50), (50, 0,
// 0), (0, 0, -50), (-50, 0, 0). The first point is not repeated at the end, so the ring only
// closes when the spline is built as closed.
std::vector<SplinePoint> circle(int count, float radius) {
  std::vector<SplinePoint> points;
  for (int i = 0; i < count; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
    points.push_back(at(radius * std::sin(a), 0, radius * std::cos(a)));
  }
  return points;
}

// A gently bending road along +z, like the level roads.
Spline road(SplineType type = SplineType::CatmullRom, int rate = 10) {
  std::vector<SplinePoint> points;
  // The 21 points span 1000 units in z alone, so the road is longer than 1000 however it bends.
  for (int i = 0; i <= 20; ++i) points.push_back(at(12.0f * std::sin(i * 0.7f), 2.0f * std::sin(i * 0.3f), 50.0f * i));
  return Spline(points, type, false, rate);
}

TEST(Spline, LinearSplineIsExact) {
  // Two legs of 10 units each, so the corner lies at percent 0.5 and distance 10. Distance 12.5 is
  // therefore 2.5 units into the second leg.
  const Spline s({at(0, 0, 0), at(0, 0, 10), at(10, 0, 10)}, SplineType::Linear, false, 4);
  EXPECT_DOUBLE_EQ(s.length(), 20.0);
  EXPECT_DOUBLE_EQ(s.distanceAt(0.5), 10.0);
  EXPECT_DOUBLE_EQ(s.percentAtDistance(15.0), 0.75);
  expectNear(s.evaluate(0.25).position, {0, 0, 5});
  expectNear(s.evaluateByDistance(12.5).position, {2.5f, 0, 10});

  // Percents 0.1 and 0.9 lie well inside the legs, away from the corner where the direction
  // changes.
  const SplineSample first = s.evaluate(0.1);
  expectNear(first.forward, {0, 0, 1});
  expectNear(first.right, {1, 0, 0});
  const SplineSample second = s.evaluate(0.9);  // heading +x: right is -z in a left-handed frame
  expectNear(second.forward, {1, 0, 0});
  expectNear(second.up, {0, 1, 0});
  expectNear(second.right, {0, 0, -1});
  // The rotation has to agree with the separate axes: it turns local +z into forward and local +x
  // into right.
  expectNear(second.rotation * glm::vec3(0, 0, 1), second.forward);
  expectNear(second.rotation * glm::vec3(1, 0, 0), second.right);
}

TEST(Spline, CircleApproximationsMeasureTheirCircumference) {
  const float radius = 50.0f;
  const double circumference = glm::two_pi<double>() * radius;
  const Spline catmull(circle(16, radius), SplineType::CatmullRom, true, 50);
  EXPECT_NEAR(catmull.length(), circumference, circumference * 0.002);
  // A B-spline runs inside its points: at the knots its radius is r (2 + cos step) / 3.
  const Spline bspline(circle(32, radius), SplineType::BSpline, true, 50);
  // A uniform B-spline knot is (previous + 4 * own + next) / 6, which on a circle gives this
  // radius. Here cos step is about 0.981, so the knots lie at about 49.68 instead of 50.
  const double inner = radius * (2.0 + std::cos(glm::two_pi<double>() / 32)) / 3.0;
  EXPECT_NEAR(bspline.length(), glm::two_pi<double>() * inner, circumference * 0.001);
  EXPECT_NEAR(glm::length(bspline.evaluate(0.0).position), inner, 1e-3);

  // Four Bezier quarter arcs with the usual handle length.
  std::vector<SplinePoint> quarter = circle(4, radius);
  const float handle = 0.5522847f * radius;
  // (z, 0, -x) is at right angles to the radius and points towards the next point of circle(). At
  // (0, 0, 50) it gives +x. The opposite sign would make each arc loop backwards.
  for (SplinePoint& p : quarter) p.tangent = glm::normalize(glm::vec3(p.position.z, 0, -p.position.x)) * handle;
  const Spline bezier(quarter, SplineType::Bezier, true, 50);
  EXPECT_NEAR(bezier.length(), circumference, circumference * 0.001);
  expectNear(bezier.evaluate(0.0).position, bezier.evaluate(1.0).position);
  // Four closed segments take a quarter of the percent range each, so 0.25 is the second point.
  expectNear(bezier.evaluate(0.25).position, quarter[1].position);  // through each point
}

TEST(Spline, InterpolatingTypesPassThroughTheirPointsAndBSplineThroughItsEnds) {
  const Spline catmull = road(SplineType::CatmullRom);
  const Spline bspline = road(SplineType::BSpline);
  const auto& points = catmull.points();
  // The open road has one segment fewer than it has points, so point i lies at i / 20. The
  // B-spline is compared only at its two ends, because it does not run through the points between
  // them.
  for (size_t i = 0; i < points.size(); ++i)
    expectNear(catmull.evaluate(static_cast<double>(i) / (points.size() - 1)).position, points[i].position, 1e-3f);
  expectNear(bspline.evaluate(0.0).position, points.front().position, 1e-3f);
  expectNear(bspline.evaluate(1.0).position, points.back().position, 1e-3f);
}

TEST(Spline, TravelIsMonotonicAndInvertsDistanceAtPercent) {
  const Spline s = road();
  ASSERT_GT(s.length(), 1000.0);
  // Starts below 0 so that the strict comparison also holds for the first percent, which is 0.
  double previous = -1.0;
  for (double d = 0.0; d <= s.length(); d += 7.3) {
    const double p = s.percentAtDistance(d);
    EXPECT_GT(p, previous);
    EXPECT_NEAR(s.distanceAt(p), d, 1e-6);
    previous = p;
  }
  // Even from 0.8 at least 200 units of road are left, so a step of 123.4 is never cut short at
  // the end and can be undone exactly.
  for (double p : {0.0, 0.13, 0.5, 0.8}) {
    const double ahead = s.travel(p, 123.4);
    EXPECT_NEAR(s.distanceAt(ahead) - s.distanceAt(p), 123.4, 1e-6);
    EXPECT_NEAR(s.travel(ahead, -123.4), p, 1e-9);
  }
  EXPECT_DOUBLE_EQ(s.travel(0.3, 0.0), 0.3);
  // Steps past either end stop there, and a starting percent outside 0 to 1 is brought into range
  // as well.
  EXPECT_DOUBLE_EQ(s.travel(0.9, 1e6), 1.0);
  EXPECT_DOUBLE_EQ(s.travel(0.1, -1e6), 0.0);
  EXPECT_DOUBLE_EQ(s.travel(1.5, 10.0), 1.0);
  expectNear(s.evaluateByDistance(0.0).position, s.points().front().position);
  expectNear(s.evaluateByDistance(s.length() + 500.0).position, s.points().back().position, 1e-3f);
}

TEST(Spline, ProjectionFindsTheClosestPercentWithinTheClip) {
  const Spline s = road();
  for (double p : {0.0, 0.2, 0.55, 0.999}) {
    const SplineSample sample = s.evaluate(p);
    // The offset is at right angles to forward and small against the bends, so the closest point
    // on the road is still the one the sample came from.
    EXPECT_NEAR(s.project(sample.position + sample.right * 3.0f + sample.up * 0.5f), p, 1e-3);
  }
  const glm::vec3 nearStart = s.evaluate(0.05).position;
  // The true closest percent, 0.05, lies outside this clip, so the answer is the clip's nearer
  // end.
  EXPECT_DOUBLE_EQ(s.project(nearStart, {0.5, 1.0}), 0.5);
  EXPECT_NEAR(s.project(nearStart, {0.0, 0.5}), 0.05, 1e-3);
}

TEST(Spline, ClipRangesMeasureAndTravelInsideThemselves) {
  const Spline s({at(0, 0, 0), at(0, 0, 100)}, SplineType::Linear, false, 10);
  struct Case {
    ClipRange clip;
    double length;
  };
  // A reversed clip measures the same as a forward one, and ends outside 0 to 1 are cut off first:
  // {-1.0, 0.1} counts as 0 to 0.1, which is 10 of the 100 units.
  const Case cases[] = {{{0.25, 0.75}, 50.0}, {{0.75, 0.25}, 50.0}, {{-1.0, 0.1}, 10.0}, {{0.4, 0.4}, 0.0}, {{0.9, 3.0}, 10.0}};
  for (const Case& c : cases) EXPECT_NEAR(s.length(c.clip), c.length, 1e-5);

  const ClipRange clip{0.2, 0.6};
  // clip() turns a percent of the whole spline into a percent of the range, (0.4 - 0.2) / 0.4 =
  // 0.5, and unclip() goes back, 0.2 + 0.5 * 0.4 = 0.4.
  EXPECT_DOUBLE_EQ(clip.clip(0.4), 0.5);
  EXPECT_DOUBLE_EQ(clip.unclip(0.5), 0.4);
  // With a clip, travel() still takes and returns percents of the whole spline but stops at the
  // clip's ends. A start before the clip moves to its beginning even for a step of 0.
  EXPECT_DOUBLE_EQ(s.travel(0.3, 1000.0, clip), 0.6);
  EXPECT_DOUBLE_EQ(s.travel(0.3, -1000.0, clip), 0.2);
  EXPECT_DOUBLE_EQ(s.travel(0.1, 0.0, clip), 0.2);
  // Distance counts from the start of the clip: 20 + 10 = 30. Distance 100 is more than the clip
  // holds, so it ends at 60.
  expectNear(s.evaluateByDistance(10.0, clip).position, {0, 0, 30});
  expectNear(s.evaluateByDistance(100.0, clip).position, {0, 0, 60});
}

TEST(Spline, FramesStayOrthonormalOnHardShapes) {
  // A climb that goes straight up (forward parallel to the normals), repeated points, and
  // Bezier points without handles.
  std::vector<SplinePoint> points = {at(0, 0, 0), at(0, 0, 10), at(0, 0, 10), at(0, 20, 10), at(5, 20, 20)};
  for (SplineType type : {SplineType::Linear, SplineType::CatmullRom, SplineType::BSpline, SplineType::Bezier}) {
    const Spline s(points, type, false, 7);
    for (const SplineSample& sample : s.samples()) {
      EXPECT_NEAR(glm::length(sample.forward), 1.0f, 1e-4f);
      EXPECT_NEAR(glm::length(sample.up), 1.0f, 1e-4f);
      EXPECT_NEAR(glm::dot(sample.forward, sample.up), 0.0f, 1e-4f);
      // The order of the cross product fixes the handedness: up (0, 1, 0) and forward (0, 0, 1)
      // must give right (1, 0, 0).
      expectNear(glm::cross(sample.up, sample.forward), sample.right);
      EXPECT_FALSE(std::isnan(sample.rotation.w));
    }
  }
}

TEST(Spline, PointNormalsTiltTheUpVector) {
  std::vector<SplinePoint> points = {at(0, 0, 0), at(0, 0, 10)};
  points[0].normal = points[1].normal = glm::normalize(glm::vec3(1, 1, 0));  // banked road
  // Only the second point is changed, so halfway the size is (1 + 3) / 2 = 2 and the alpha (1 + 0)
  // / 2 = 0.5.
  points[1].size = 3.0f;
  points[1].color = Color{0, 0, 0, 0};
  const Spline s(points, SplineType::Linear, false, 4);
  const SplineSample mid = s.evaluate(0.5);
  expectNear(mid.up, glm::normalize(glm::vec3(1, 1, 0)));
  EXPECT_FLOAT_EQ(mid.size, 2.0f);
  EXPECT_FLOAT_EQ(mid.color.a, 0.5f);
}

TEST(Spline, ChangesRebuildAndDegenerateSplinesAreSafe) {
  Spline s({at(0, 0, 0), at(0, 0, 10)}, SplineType::Linear);
  s.setPoint(1, at(0, 0, 20));
  EXPECT_DOUBLE_EQ(s.length(), 20.0);
  s.setClosed(true);
  EXPECT_EQ(s.segmentCount(), 2);
  // Closing adds a segment from the last point back to the first, so the length is 20 out and 20
  // back.
  EXPECT_DOUBLE_EQ(s.length(), 40.0);
  s.setSampleRate(3);
  // Two segments of three samples each, plus the one that ends the curve.
  EXPECT_EQ(s.samples().size(), 7u);

  // The capture has to exist before the two bad calls, or their messages would be missed.
  log::Capture capture;
  s.setPoint(9, at(1, 1, 1));
  s.setSampleRate(0);
  EXPECT_EQ(s.sampleRate(), 1);
  EXPECT_TRUE(capture.contains("out of range", "spline"));
  EXPECT_TRUE(capture.contains("clamped", "spline"));

  const Spline empty;
  EXPECT_EQ(empty.length(), 0.0);
  // With no length to move along, travel() hands the percent back unchanged.
  EXPECT_EQ(empty.travel(0.5, 10.0), 0.5);
  expectNear(empty.evaluateByDistance(10.0).position, {0, 0, 0});
  const Spline single({at(1, 2, 3)}, SplineType::CatmullRom);
  expectNear(single.evaluate(0.7).position, {1, 2, 3});
  EXPECT_EQ(single.percentAtDistance(5.0), 0.0);
  EXPECT_EQ(single.project({9, 9, 9}), 0.0);
}

}  // namespace
}  // namespace engine
