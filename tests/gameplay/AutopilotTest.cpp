// The autopilot's steering decision and its drag, and the summary line it prints.
#include "gameplay/Autopilot.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = Autopilot::Thing::Kind;
using Thing = Autopilot::Thing;

TEST(AutopilotSteer, TowardsTheNextBlockAndAwayFromBombs) {
  // Each row gives the car's sideways position, the things around it and the position it should
  // steer to. A thing is a kind, a sideways position, a distance ahead (negative once passed) and,
  // for the wider hazards, a size.
  struct Case {
    const char* what;
    float current;
    std::vector<Thing> things;
    float expected;
  };
  // Distance decides what counts. With a block at 1 that is 20 ahead, a hazard at 1 only 10 ahead
  // turns the car to -1; with the block 10 ahead and the hazard 25, the target stays 1. A block at
  // 7 gives 5, the limit of the road.
  const std::vector<Case> cases = {
      {"nothing ahead: keep the lane", 1.5f, {}, 1.5f},
      {"the nearest block ahead", 0, {{Kind::Block, 2, 30}, {Kind::Block, -1, 12}}, -1},
      {"a block behind is passed", 0, {{Kind::Block, 2, -2}, {Kind::Block, -2, 20}}, -2},
      {"a block beyond the look-ahead waits", 0.5f, {{Kind::Block, -2, 80}}, 0.5f},
      {"a bomb on the block's lane before it", 0, {{Kind::Block, 1, 20}, {Kind::Hazard, 1, 10}}, -1},
      {"a bomb beyond the block does not move the car yet", 0, {{Kind::Block, 1, 10}, {Kind::Hazard, 1, 25}}, 1},
      {"bombs alone: step off the one ahead", 0, {{Kind::Hazard, 0, 15}}, -2},
      {"bombs alone: stay when clear", 2, {{Kind::Hazard, 0, 15}}, 2},
      {"a wide machine on the block's lane: the nearest outer lane", 0.5f,
       {{Kind::Block, 0, 20}, {Kind::Hazard, 0, 10, 2.0f}}, 2},
      {"a hazard just passed still counts", 1.5f, {{Kind::Block, 1, 20}, {Kind::Hazard, 1, -0.5f}}, 3},
      {"a hazard beside the car pins it to its side", 1,
       {{Kind::Block, -1.76f, 59}, {Kind::Hazard, -1.24f, -0.83f, 1.6f}}, 0.5f},
      {"a hazard beside the car, its edge on the body", 2,
       {{Kind::Block, -2.33f, 60}, {Kind::Hazard, 0, 0.02f, 2}}, 2},
      {"a hazard still ahead may be steered round", 1,
       {{Kind::Block, -2, 40}, {Kind::Hazard, -1, 10, 1.6f}}, -3},
      {"never off the road", 0, {{Kind::Block, 7, 10}}, 5},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Autopilot::SteerTarget(c.current, c.things), c.expected) << c.what;
}

TEST(AutopilotSteer, DragIsTheCarsScaleLimitedPerFrame) {
  // One screen width is 24 units on the car.
  EXPECT_FLOAT_EQ(Autopilot::DragPixels(0, 1, 540, 100), 22.5f);
  EXPECT_FLOAT_EQ(Autopilot::DragPixels(1, 0, 540, 100), -22.5f);
  // Ten units would be 225 pixels, so the limit of 40 applies; the mirrored case below shows that
  // the limit keeps the sign.
  EXPECT_FLOAT_EQ(Autopilot::DragPixels(-5, 5, 540, 40), 40);
  EXPECT_FLOAT_EQ(Autopilot::DragPixels(5, -5, 540, 40), -40);
  EXPECT_FLOAT_EQ(Autopilot::DragPixels(2, 2, 540, 40), 0);
}

TEST(AutopilotSummary, OneJsonLineWithEveryField) {
  Autopilot::Summary s;
  s.song = "US001";
  s.result = "win";
  s.score = 7931;
  s.hits = 97;
  s.hitMax = 101;
  s.stars = 3;
  s.coins = 138;
  s.frames = 2258;
  const std::string line = Autopilot::SummaryLine(s);
  // The parser would also accept JSON spread over several lines, so the newline needs its own
  // check.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const nlohmann::json j = nlohmann::json::parse(line);
  // at() throws on a missing key, so a dropped field fails the test as well. The numbers all
  // differ, so two swapped fields would show.
  EXPECT_EQ(j.at("song"), "US001");
  EXPECT_EQ(j.at("result"), "win");
  EXPECT_EQ(j.at("score"), 7931);
  EXPECT_EQ(j.at("hits"), 97);
  EXPECT_EQ(j.at("hitMax"), 101);
  EXPECT_EQ(j.at("stars"), 3);
  EXPECT_EQ(j.at("coins"), 138);
  EXPECT_EQ(j.at("frames"), 2258);
}

}  // namespace
