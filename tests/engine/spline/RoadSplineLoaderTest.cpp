/*
 * Feeds JSON to the road spline parser, as text and from a file, and checks both the spline that
 * comes out and the log line left by a refusal. Success is an optional holding a name and a
 * Spline; refusal is an empty optional plus a logged reason that names the source. Each
 * log::Capture is created before the call whose output it checks.
 */
#include "engine/spline/RoadSplineLoader.h"

#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

// The unknown key "extra" must not cause a refusal. The second point leaves out its normal and
// size and gives three colour numbers, so it shows the defaults: (0, 1, 0), 1 and an alpha of 1.
TEST(RoadSplineLoader, ReadsEveryFieldAndFillsDefaults) {
  const auto road = parseRoadSpline(R"({
    "name": "road_07", "type": "bezier", "closed": false, "sampleRate": 12, "extra": 1,
    "points": [
      {"position": [0, 0, 0], "normal": [0, 2, 0], "size": 2, "color": [1, 0, 0, 0.5], "tangent": [0, 0, 4]},
      {"position": [0, 1, 40], "color": [0, 1, 0]}
    ]})",
                                    "test");
  ASSERT_TRUE(road.has_value());
  EXPECT_EQ(road->name, "road_07");
  const Spline& s = road->spline;
  EXPECT_EQ(s.type(), SplineType::Bezier);
  EXPECT_FALSE(s.closed());
  EXPECT_EQ(s.sampleRate(), 12);
  ASSERT_EQ(s.points().size(), 2u);
  EXPECT_EQ(s.points()[0].size, 2.0f);
  EXPECT_EQ(s.points()[0].tangent, glm::vec3(0, 0, 4));
  EXPECT_EQ(s.points()[0].color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(s.points()[1].normal, glm::vec3(0, 1, 0));
  EXPECT_EQ(s.points()[1].size, 1.0f);
  EXPECT_EQ(s.points()[1].color, (Color{0, 1, 0, 1}));
  // The end points are already about 40.01 apart, as the second is raised by 1, hence the loose
  // tolerance.
  EXPECT_NEAR(s.length(), 40.0, 0.1);

  const auto defaults = parseRoadSpline(
      R"({"name": "r", "type": "linear", "points": [{"position": [0,0,0]}, {"position": [0,0,5]}]})", "test");
  ASSERT_TRUE(defaults.has_value());
  EXPECT_EQ(defaults->spline.sampleRate(), 10);
  EXPECT_FALSE(defaults->spline.closed());
}

TEST(RoadSplineLoader, RefusesBadInputWithAClearLine) {
  const std::string two = R"([{"position": [0,0,0]}, {"position": [0,0,10]}])";
  // Wraps the fields and points in an otherwise valid road. The fields must end with a comma,
  // because "points" follows directly; passing none leaves out "type".
  const auto with = [&](const std::string& fields, const std::string& points) {
    return R"({"name": "r", )" + fields + R"("points": )" + points + "}";
  };
  struct Case {
    std::string json;
    std::string logged;
  };
  // The rows also fix where the limits lie: a sample rate of 2.5 is refused rather than rounded,
  // and 1e300 is a valid JSON number but does not fit a float.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"name\": \"r\", ", "not valid JSON"},
      {"[1, 2]", "not an object"},
      {R"({"type": "linear", "points": [{"position": [0,0,0]}, {"position": [0,0,1]}]})", "\"name\""},
      {with("", two), "\"type\""},
      {with(R"("type": "spiral", )", two), "unknown \"type\" \"spiral\""},
      {with(R"("type": "linear", "closed": "yes", )", two), "\"closed\""},
      {with(R"("type": "linear", "sampleRate": 0, )", two), "\"sampleRate\""},
      {with(R"("type": "linear", "sampleRate": 2.5, )", two), "\"sampleRate\""},
      {with(R"("type": "linear", "sampleRate": 100000, )", two), "\"sampleRate\""},
      {with(R"("type": "linear", )", "{}"), "\"points\" must be an array"},
      {with(R"("type": "linear", )", R"([{"position": [0,0,0]}])"), "1 points, an open road needs at least 2"},
      {with(R"("type": "linear", "closed": true, )", two), "2 points, a closed road needs at least 3"},
      {with(R"("type": "linear", )", R"([{"position": [0,0,0]}, 5])"), "point 1: not an object"},
      {with(R"("type": "linear", )", R"([{"position": [0,0]}, {"position": [0,0,1]}])"), "point 0: \"position\""},
      {with(R"("type": "linear", )", R"([{"position": [0,"a",0]}, {"position": [0,0,1]}])"), "point 0: \"position\""},
      {with(R"("type": "linear", )", R"([{"normal": [0,1,0]}, {"position": [0,0,1]}])"), "point 0: \"position\""},
      {with(R"("type": "linear", )", R"([{"position": [0,0,1e300]}, {"position": [0,0,1]}])"), "point 0: \"position\""},
      {with(R"("type": "linear", )", R"([{"position": [0,0,0], "normal": [0,0,0]}, {"position": [0,0,1]}])"),
       "\"normal\" is zero"},
      {with(R"("type": "linear", )", R"([{"position": [0,0,0], "size": -1}, {"position": [0,0,1]}])"), "\"size\""},
      {with(R"("type": "linear", )", R"([{"position": [0,0,0], "color": [1,1]}, {"position": [0,0,1]}])"),
       "\"color\""},
      {with(R"("type": "linear", )", R"([{"position": [0,0,0], "tangent": 3}, {"position": [0,0,1]}])"),
       "\"tangent\""},
  };
  for (const Case& c : cases) {
    // A new capture for each row keeps a message logged for an earlier one from satisfying this
    // row's checks.
    log::Capture capture;
    EXPECT_FALSE(parseRoadSpline(c.json, "roads/bad.json").has_value()) << c.json;
    EXPECT_TRUE(capture.contains("road spline roads/bad.json refused", "spline")) << c.json;
    EXPECT_TRUE(capture.contains(c.logged)) << c.json << " should log " << c.logged;
  }
}

TEST(RoadSplineLoader, LoadsFromAFileAndReportsAMissingOne) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "road.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path) << R"({"name": "disk", "type": "catmullrom", "points": [
      {"position": [0,0,0]}, {"position": [0,0,10]}, {"position": [0,0,20]}]})";
  const auto road = loadRoadSpline(path);
  ASSERT_TRUE(road.has_value());
  // The points are evenly spaced on one line, so the Catmull-Rom curve stays straight and its
  // length is 10 + 10.
  EXPECT_NEAR(road->spline.length(), 20.0, 1e-4);

  log::Capture capture;
  EXPECT_FALSE(loadRoadSpline(dir.path() / "missing.json").has_value());
  EXPECT_TRUE(capture.contains("cannot be opened", "spline"));
}

}  // namespace
}  // namespace engine
