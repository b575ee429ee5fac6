#include "GameplayFixtures.h"
#include "ScriptedRandom.h"
#include "engine/core/Log.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/LevelRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace gameplay_testing {
namespace {

using B = BlockStyle;

std::vector<Rhythm> chart(const std::vector<std::pair<float, std::string>>& notes) {
  std::vector<Rhythm> list;
  for (const auto& [time, key] : notes) {
    Rhythm r;
    r.time = time;
    r.pressKey = key;
    list.push_back(std::move(r));
  }
  return list;
}

// Round band chances, so a draw of 0.1 / 0.4 / 0.6 / 0.9 lands in near / middle / far / beyond.
BlockRule bandRule() { return {"test", 0.4f, 0.7f, 1.1f, 1.1f, 1000, 1.0f, 0.25f, 0.25f, 0.25f, 0.5f, 2, 2, 5}; }

LevelSetup setupWith(const BlockRule& rule, bool isNewPlayer = true, float posEndTime = 1e9f) {
  LevelSetup setup;
  setup.gameNandu = rule;
  setup.isNewPlayer = isNewPlayer;
  setup.posEndTime = posEndTime;
  setup.blockStyles1 = {B::blue_Block, B::normal_boom};
  setup.blockStyles2 = {B::purple_Block, B::bucket_boom};
  return setup;
}

std::vector<const Rhythm*> bombsOf(const std::vector<Rhythm>& list) {
  std::vector<const Rhythm*> out;
  for (const Rhythm& r : list) {
    if (r.pressKey == "bang") out.push_back(&r);
  }
  return out;
}

// --- the worked level --------------------------------------------------------------------------

struct Placed {
  float time;
  const char* key;
  int lane;
  std::optional<glm::vec3> pos;  // empty: not placed
  BlockStyle style = B::blue_Block;
};

// A new player's first level (Rule0, Easy, no moving blocks, bomb window 5 s, cut at 30 s) on
// a straight road, every draw scripted. Why each note lands where it does:
//   1000 light      gap 0: keeps lane 0; count 1, far band -> candidate 3; not armed yet
//   2500 light      gap 1.5 > moreBig: any lane -> 4; count 2, middle band -> {2, 1}; not armed
//   6000 heavy      past 5000: armed; any lane -> 0; one bomb, far -> 4, but 4 is beside the
//                   previous lane 4: dropped, and the flag is spent all the same
//   6300 light      gap 0.3 <= small: keeps lane 0; not armed
//   8000 Jump       any lane -> 1; no look, at the road centre, no bombs
//  11000 light      past 10000: armed; lane 2; count 2, near, no lr, coin 1 -> {4, 3}:
//                   4 is kept (normal_boom), 3 is beside the lane
//  11500 light      gap 0.5 in the middle band, coin 1: one lane over (near) -> 3; no bombs
//  16000 startLong  past 15000: armed; past the look period 15000: second look pair; lane 4
//  16800 endLong    a long end keeps the lane, limited to 0..3 -> 3
//  17000 heavy      gap 0.2: keeps lane 3; one bomb, far -> 0, but it follows a long end: dropped
//  21000 light      past 20000: armed; lane 4; count 1, far, coin 1 -> 1: kept (bucket_boom)
//  30000 light      exactly at the cut: placed; past 25000: armed; lane 2; count 2, far, no lr
//                   -> {0, 0} once: kept
//  30001 heavy      after the cut: the walk stops here (chart index 12)
//  31000 light      not placed
TEST(LevelGenerator, NewPlayerOnAStraightRoad) {
  ScriptedRandom none({}, {});
  LevelSetup setup = LevelRules::InitLevel({0, true, ""}, NanduEnum::Easy, presetTuning(), none);
  setup.posEndTime = 30000;
  setup.playerSpeed = 50;
  ASSERT_EQ(setup.gameNandu.name, "rule0");
  ASSERT_EQ(setup.lrCount, 0);
  ASSERT_EQ(setup.blockStyles1, (std::array{B::blue_Block, B::normal_boom}));
  ASSERT_EQ(setup.blockStyles2, (std::array{B::blue_Block, B::bucket_boom}));

  ScriptedRandom random({0.3f, 0.5f, 0.7f, 0.2f, 0.05f, 0.9f, 0.4f, 0.005f, 0.6f, 0.01f, 0.5f, 0.1f, 0.3f, 0.2f, 0.5f,
                         0.9f, 0.9f, 0.1f},
                        {15000, 1, 4, 0, 1, 1, 2, 1, 1, 3, 4, 1, 4, 1, 2});
  LevelGenerator generator(random);
  generator.InitData(setup);
  std::vector<Rhythm> list = chart({{1000, "light"},
                                    {2500, "light"},
                                    {6000, "heavy"},
                                    {6300, "light"},
                                    {8000, "Jump"},
                                    {11000, "light"},
                                    {11500, "light"},
                                    {16000, "startLong"},
                                    {16800, "endLong"},
                                    {17000, "heavy"},
                                    {21000, "light"},
                                    {30000, "light"},
                                    {30001, "heavy"},
                                    {31000, "light"}});
  const auto result = generator.CreatePos(list, straightRoad(5000));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(random.valuesLeft(), 0u);
  EXPECT_EQ(random.intsLeft(), 0u);
  EXPECT_EQ(result->stopIndex, 12);
  EXPECT_EQ(result->placed, 12);
  EXPECT_EQ(result->bombs, 3);
  EXPECT_EQ(result->moves, 0);

  const float light = -0.47f, heavy = 0.5f, bomb = 1.0f, longY = setup.heights.long_y;
  const std::vector<Placed> want = {
      {1000, "light", 0, glm::vec3{-2, light, 120}},
      {2500, "light", 4, glm::vec3{2, light, 195}},
      {6000, "heavy", 0, glm::vec3{-2, heavy, 370}},
      {6300, "light", 0, glm::vec3{-2, light, 385}},
      {8000, "Jump", 1, glm::vec3{0, 0, 470}},
      {11000, "light", 2, glm::vec3{0, light, 620}},
      {11000, "bang", 4, glm::vec3{2, bomb, 620}, B::normal_boom},
      {11500, "light", 3, glm::vec3{1, light, 645}},
      {16000, "startLong", 4, glm::vec3{2, longY, 870}},
      {16800, "endLong", 3, glm::vec3{1, longY, 910}},
      {17000, "heavy", 3, glm::vec3{1, heavy, 920}},
      {21000, "light", 4, glm::vec3{2, light, 1120}},
      {21000, "bang", 1, glm::vec3{-1, bomb, 1120}, B::bucket_boom},
      {30000, "light", 2, glm::vec3{0, light, 1570}},
      {30000, "bang", 0, glm::vec3{-2, bomb, 1570}, B::bucket_boom},
      {30001, "heavy", 0, std::nullopt},
      {31000, "light", 0, std::nullopt},
  };
  ASSERT_EQ(list.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "entry " << i << " at " << want[i].time);
    const Rhythm& got = list[i];
    EXPECT_EQ(got.time, want[i].time);
    EXPECT_EQ(got.pressKey, want[i].key);
    EXPECT_EQ(got.index, want[i].lane);
    EXPECT_EQ(got.style, want[i].style);
    ASSERT_EQ(got.pos.has_value(), want[i].pos.has_value());
    if (!got.pos) continue;
    EXPECT_NEAR(got.pos->position.x, want[i].pos->x, 1e-4f);
    EXPECT_NEAR(got.pos->position.y, want[i].pos->y, 1e-4f);
    EXPECT_NEAR(got.pos->position.z, want[i].pos->z, 1e-2f);
    // Chart notes carry their road distance; bombs keep 0.
    EXPECT_FLOAT_EQ(got.len, got.pressKey == "bang" ? 0.0f : want[i].pos->z);
  }
}

TEST(LevelGenerator, AnEmptyChartLaysOutNothing) {
  ScriptedRandom random({}, {});
  LevelGenerator generator(random);
  generator.InitData(setupWith(bandRule()));
  std::vector<Rhythm> list;
  engine::log::Capture capture(engine::log::Level::Warn);
  EXPECT_FALSE(generator.CreatePos(list, straightRoad(1000)).has_value());
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(capture.contains("no notes", "level"));
  EXPECT_TRUE(random.asked.empty());
}

// --- the end of the song -----------------------------------------------------------------------

TEST(LevelGenerator, CutsAtTheFirstNoteAfterTheSongAndResetsTheCutEachWalk) {
  ConstantRandom random(0.9f);
  LevelGenerator generator(random);
  generator.InitData(setupWith(bandRule(), false, 3000));
  std::vector<Rhythm> list = chart({{1000, "light"}, {2999, "heavy"}, {3000, "light"}, {3001, "light"}, {2000, "heavy"}});
  const auto cut = generator.CreatePos(list, straightRoad(1000));
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(cut->stopIndex, 3);
  EXPECT_EQ(cut->placed, 3);
  // Once stopped, later notes stay unplaced even when earlier than the cut.
  for (const Rhythm& r : list) EXPECT_EQ(r.pos.has_value(), r.time <= 3000 && r.time != 2000) << r.time;

  std::vector<Rhythm> shorter = chart({{1000, "light"}, {1500, "light"}});
  const auto whole = generator.CreatePos(shorter, straightRoad(1000));
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->stopIndex, 2);  // every note fits: the note count
  EXPECT_EQ(whole->placed, 2);
}

TEST(LevelGenerator, ALevelBeyondItsRoadIsAnError) {
  ConstantRandom random(0.9f);
  LevelGenerator generator(random);
  generator.InitData(setupWith(bandRule()));
  std::vector<Rhythm> list = chart({{500, "light"}, {3000, "light"}});  // at 95 and 220
  engine::log::Capture capture(engine::log::Level::Error);
  ASSERT_TRUE(generator.CreatePos(list, straightRoad(100)).has_value());
  EXPECT_TRUE(capture.contains("1 notes lie beyond the road", "level"));
  EXPECT_NEAR(list[1].pos->position.z, 100, 1e-3f);  // at the road's end
}

// --- bomb windows ------------------------------------------------------------------------------

// Light notes that keep lane 0 (gaps up to `small`), each drawing one bomb in the middle band,
// which for lane 0 is lane 2: every armed note gets exactly one bomb.
std::vector<Rhythm> laneZeroRun(float from, float to, float step) {
  std::vector<Rhythm> list;
  for (float t = from; t <= to; t += step) list.push_back(chart({{t, "light"}})[0]);
  return list;
}

BlockRule laneZeroRule(int boomCount) {
  BlockRule rule = bandRule();
  rule.small = 0.6f;
  rule.boomCount = boomCount;
  return rule;
}

std::vector<float> bombTimes(const std::vector<Rhythm>& list) {
  std::vector<float> times;
  for (const Rhythm* b : bombsOf(list)) times.push_back(b->time);
  return times;
}

TEST(LevelGenerator, ANewPlayersBombWindowIsFiveSecondsWhateverTheRule) {
  for (const auto& [isNew, boomCount, want] :
       {std::tuple{true, 0, std::vector<float>{5500, 10500, 15500}}, std::tuple{false, 0, std::vector<float>{}},
        std::tuple{false, 3, std::vector<float>{5500, 10500, 15500}}, std::tuple{true, 80, std::vector<float>{5500, 10500, 15500}}}) {
    ConstantRandom random(0.4f);
    LevelGenerator generator(random);
    generator.InitData(setupWith(laneZeroRule(boomCount), isNew));
    std::vector<Rhythm> list = laneZeroRun(0, 20000, 500);
    ASSERT_TRUE(generator.CreatePos(list, straightRoad(5000)).has_value());
    EXPECT_EQ(bombTimes(list), want) << "new " << isNew << " boomCount " << boomCount;
    for (const Rhythm* b : bombsOf(list)) EXPECT_EQ(b->index, 2);
  }
}

TEST(LevelGenerator, MarksMoveOneWindowPerNoteAfterASilence) {
  // Last note 10000 ms, boomCount 4: windows of 2000 ms. After the silence the mark trails the
  // notes, so each of the next four notes arms once and moves it on by one window.
  ConstantRandom random(0.4f);
  LevelGenerator generator(random);
  generator.InitData(setupWith(laneZeroRule(4), false));
  std::vector<Rhythm> list = chart({{100, "light"}, {9000, "light"}, {9100, "light"}, {9200, "light"},
                                    {9300, "light"}, {9400, "light"}, {10000, "light"}});
  ASSERT_TRUE(generator.CreatePos(list, straightRoad(5000)).has_value());
  EXPECT_EQ(bombTimes(list), (std::vector<float>{9000, 9100, 9200, 9300}));
}

// 21 windows of 30950 / 21 ms: summed in float the marks come to 30949.992, and the last note
// would open a window the rule does not have.
TEST(LevelGenerator, TheWindowsNeverOutnumberBoomCount) {
  for (const auto& [last, boomCount] : {std::pair{30950.0f, 20}, std::pair{9999.0f, 2}, std::pair{61234.5f, 40}}) {
    ConstantRandom random(0.4f);
    LevelGenerator generator(random);
    generator.InitData(setupWith(laneZeroRule(boomCount), false));
    std::vector<Rhythm> list = laneZeroRun(0, last - 1, 250);
    list.push_back(chart({{last, "light"}})[0]);
    ASSERT_TRUE(generator.CreatePos(list, straightRoad(20000)).has_value());
    const std::vector<float> bombs = bombTimes(list);
    EXPECT_EQ(bombs.size(), static_cast<size_t>(boomCount)) << last;
    EXPECT_TRUE(std::find(bombs.begin(), bombs.end(), last) == bombs.end()) << "the last note opens no window";
  }
}

TEST(LevelGenerator, TheLongestRunSkipsItsBombAndKeepsTheFlag) {
  BlockRule rule = laneZeroRule(0);
  rule.maxLine = 3;  // the second note in the run (count 2) gets no bombs
  ConstantRandom random(0.4f);
  LevelGenerator generator(random);
  generator.InitData(setupWith(rule, true));
  std::vector<Rhythm> list = chart({{0, "light"}, {5100, "light"}, {5200, "light"}});
  ASSERT_TRUE(generator.CreatePos(list, straightRoad(5000)).has_value());
  EXPECT_EQ(bombTimes(list), (std::vector<float>{5200}));
  EXPECT_EQ(generator.lineBlockCount(), 3);
}

// The scripted walk of one armed block in lane 2 after a note in lane 0: light@0, then the block
// at 6000 in lane 2 (a new player's first window has passed), one bomb from `band` with `coin`.
std::vector<Rhythm> armedBlock(const std::string& key, float band, int coin) {
  std::vector<float> values = {0.9f, 0.1f};  // light@0: two bombs, near band ({1, 2}; not armed)
  std::vector<int> ints = {15000, 2};         // look period; the block's lane
  if (key == "light") {
    values.insert(values.end(), {0.1f, band});  // one bomb, its band
    ints.push_back(coin);
  } else {
    values.insert(values.end(), {0.0f, band});  // bombs at all, their band
    ints.insert(ints.end(), {1, coin});         // one of them, then the coin
  }
  ScriptedRandom random(values, ints);
  LevelGenerator generator(random);
  generator.InitData(setupWith(bandRule(), true));
  std::vector<Rhythm> list = chart({{0, "light"}, {6000, key}});
  EXPECT_TRUE(generator.CreatePos(list, straightRoad(5000)).has_value());
  EXPECT_EQ(random.valuesLeft() + random.intsLeft(), 0u);
  return list;
}

TEST(LevelGenerator, HeavyBlocksKeepBombsThreeLanesAway) {
  // Lane 2, middle band, coin 1 gives lane 4 beside either block: two lanes from it and far
  // from the previous lane 0. A light block keeps it, a heavy one drops it.
  const auto lightLevel = armedBlock("light", 0.4f, 1);
  ASSERT_EQ(bombsOf(lightLevel).size(), 1u);
  EXPECT_EQ(bombsOf(lightLevel)[0]->index, 4);
  EXPECT_TRUE(bombsOf(armedBlock("heavy", 0.4f, 1)).empty());
}

TEST(LevelGenerator, ABombLaneOffTheRoadIsDropped) {
  // Heavy in lane 3, near band with the alternative pattern: {5, 2}. Lane 5 is off the road.
  ScriptedRandom random({0.9f, 0.1f, 0.0f, 0.1f, 0.1f}, {15000, 3, 2});
  LevelGenerator generator(random);
  generator.InitData(setupWith(bandRule(), true));
  std::vector<Rhythm> list = chart({{0, "light"}, {6000, "heavy"}});
  ASSERT_TRUE(generator.CreatePos(list, straightRoad(5000)).has_value());
  EXPECT_TRUE(bombsOf(list).empty());
  EXPECT_EQ(list[1].index, 3);
}

// --- moving blocks -----------------------------------------------------------------------------

std::vector<std::string> keysOf(const std::vector<Rhythm>& list) {
  std::vector<std::string> keys;
  for (const Rhythm& r : list) {
    if (r.pressKey != "bang") keys.push_back(r.pressKey);
  }
  return keys;
}

struct MoveCase {
  const char* name;
  int lrCount;
  bool hasLineMove;
  std::vector<std::pair<float, std::string>> notes;
  std::vector<std::string> keys;
  int moves;
};

class MovingBlocks : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovingBlocks, ConvertTheNextNote) {
  const MoveCase& c = GetParam();
  // small 0.4 s: conversions need a gap of 400 ms; no middle band, so no note is "near".
  BlockRule rule{"test", 0.4f, 0.4f, 1.0f, 1.0f, 1000, 0.5f, 0.25f, 0.25f, 0.25f, 0.5f, 2, 2, 5};
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    SeededRandom random(seed);
    LevelGenerator generator(random);
    LevelSetup setup = setupWith(rule, false);
    setup.lrCount = c.lrCount;
    setup.hasLineMove = c.hasLineMove;
    generator.InitData(setup);
    std::vector<Rhythm> list = chart(c.notes);
    const auto result = generator.CreatePos(list, straightRoad(5000));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(keysOf(list), c.keys) << "seed " << seed;
    EXPECT_EQ(result->moves, c.moves);
    EXPECT_FLOAT_EQ(generator.lrmoveTimeGap(), 400);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, MovingBlocks,
    ::testing::Values(
        // The move mark starts at 0.2 x 2000 = 400: the note at 1000 is armed, but its next note
        // follows within 400 ms; the next light note converts the one after it.
        MoveCase{"TooCloseWaitsForALaterGap", 1, false,
                 {{1000, "light"}, {1300, "light"}, {2000, "light"}}, {"light", "light", "lrmove"}, 1},
        MoveCase{"ALineTakesTheCloseNoteAfter", 1, true,
                 {{1000, "light"}, {1500, "light"}, {1700, "heavy"}, {2100, "light"}},
                 {"light", "lrmove", "lrmove", "light"}, 1},
        MoveCase{"NoLineWithoutTheFlag", 1, false,
                 {{1000, "light"}, {1500, "light"}, {1700, "heavy"}, {2100, "light"}},
                 {"light", "lrmove", "heavy", "light"}, 1},
        MoveCase{"TheLineNeedsACloseGap", 1, true,
                 {{1000, "light"}, {1500, "heavy"}, {1900, "light"}, {2100, "light"}},
                 {"light", "lrmove", "light", "light"}, 1},
        MoveCase{"OnlyBlocksMove", 2, false,
                 {{1000, "light"}, {1500, "Jump"}, {2000, "startHigh"}, {3000, "light"}, {4000, "light"}},
                 {"light", "Jump", "startHigh", "light", "lrmove"}, 1},
        // lrCount 0: no conversion and no step to divide by.
        MoveCase{"NoneAllowed", 0, true, {{1000, "light"}, {1500, "light"}, {2000, "light"}},
                 {"light", "light", "light"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelGenerator, NoBombsRightAfterAMovingBlock) {
  // Gaps of 600 ms keep lane 0 and allow a conversion. The light at 1000 converts the note at
  // 1600; the armed light at 2200 right after it gets no bombs, so the flag waits for 2800.
  ConstantRandom random(0.4f);
  LevelGenerator generator(random);
  LevelSetup setup = setupWith(laneZeroRule(1), false);  // windows of 1400 ms
  setup.lrCount = 1;
  generator.InitData(setup);
  std::vector<Rhythm> list = chart({{1000, "light"}, {1600, "light"}, {2200, "light"}, {2800, "light"}});
  ASSERT_TRUE(generator.CreatePos(list, straightRoad(5000)).has_value());
  EXPECT_EQ(keysOf(list), (std::vector<std::string>{"light", "lrmove", "light", "light"}));
  EXPECT_EQ(bombTimes(list), (std::vector<float>{2800}));
}

// --- lanes -------------------------------------------------------------------------------------

struct OffsetCase {
  float gap;
  std::vector<int> coins;
  int want;
  int lineBlockCount;  // after
  bool isNear;         // after
};

TEST(GetOffsetIndex, GapBands) {
  BlockRule rule = bandRule();  // small 0.4, middle 0.7, big 1.1
  rule.moreBig = 1.5f;
  rule.maxLine = 3;
  for (const OffsetCase& c : {OffsetCase{0.05f, {}, 0, 0, false}, OffsetCase{0.1f, {}, 0, 0, false},
                              OffsetCase{0.4f, {}, 0, 0, false}, OffsetCase{0.5f, {1}, 1, 0, true},
                              OffsetCase{0.7f, {0}, 0, 1, false}, OffsetCase{0.6f, {0, 0}, 0, 2, false},
                              // the third coin 0 reaches maxLine: one lane over after all
                              OffsetCase{0.6f, {0, 0, 0}, 1, 0, true}, OffsetCase{0.8f, {}, 3, 0, false},
                              OffsetCase{1.1f, {}, 3, 0, false}, OffsetCase{1.3f, {}, 0, 0, false},
                              OffsetCase{1.5f, {}, 0, 0, false}, OffsetCase{1.6f, {}, 5, 0, false}}) {
    ScriptedRandom random({}, c.coins);
    LevelGenerator generator(random);
    generator.InitData(setupWith(rule));
    int got = 0;
    for (size_t i = 0; i < std::max<size_t>(c.coins.size(), 1); ++i) got = generator.GetOffsetIndex(c.gap);
    EXPECT_EQ(got, c.want) << "gap " << c.gap;
    EXPECT_EQ(generator.lineBlockCount(), c.lineBlockCount) << "gap " << c.gap;
    EXPECT_EQ(generator.isNear(), c.isNear) << "gap " << c.gap;
    EXPECT_EQ(random.intsLeft(), 0u);
  }
  rule.name = "superhard";
  ScriptedRandom random({}, {});
  LevelGenerator generator(random);
  generator.InitData(setupWith(rule));
  EXPECT_EQ(generator.GetOffsetIndex(0.9f), 5);
  EXPECT_EQ(generator.GetOffsetIndex(1.3f), 0);
}

TEST(GetOffsetIndex, NearIsClearedByInitDataAndTheRunCarriesOn) {
  ScriptedRandom random({}, {1, 0});
  LevelGenerator generator(random);
  generator.InitData(setupWith(bandRule()));
  EXPECT_EQ(generator.GetOffsetIndex(0.5f), 1);
  EXPECT_TRUE(generator.isNear());
  EXPECT_EQ(generator.GetOffsetIndex(0.5f), 0);
  generator.InitData(setupWith(bandRule()));
  EXPECT_FALSE(generator.isNear());
  EXPECT_EQ(generator.lineBlockCount(), 1);
}

struct LaneCase {
  int previous;
  const char* key;
  float gap;
  std::vector<int> ints;
  int want;
  std::vector<std::pair<int, int>> asked;
};

TEST(GetNewIndex, LaneFromThePreviousLane) {
  for (const LaneCase& c : {
           LaneCase{4, "heavy", 0, {}, 3, {}},              // kept, limited to 0..3
           LaneCase{4, "light", 0, {}, 4, {}},              // a light note keeps lane 4
           LaneCase{2, "Swing", 0.2f, {}, 2, {}},
           LaneCase{4, "endLong", 2, {}, 3, {}},            // a long end keeps the lane whatever the gap
           LaneCase{2, "endLightLong", 0.9f, {}, 2, {}},
           LaneCase{1, "light", 0.9f, {4}, 4, {{0, 5}}},    // up to three lanes either way
           LaneCase{0, "Jump", 0.9f, {3}, 3, {{0, 4}}},
           LaneCase{3, "heavy", 2, {0}, 0, {{0, 5}}},       // free
           LaneCase{0, "light", 0.5f, {1, 1}, 1, {{0, 2}, {0, 2}}},  // coin, then one lane
           LaneCase{4, "heavy", 0.5f, {1, 3}, 3, {{0, 2}, {3, 5}}},
       }) {
    ScriptedRandom random({}, c.ints);
    LevelGenerator generator(random);
    generator.InitData(setupWith(bandRule()));
    EXPECT_EQ(generator.GetNewIndex(c.previous, c.key, c.gap), c.want) << c.key << " from " << c.previous;
    EXPECT_EQ(random.asked, c.asked) << c.key << " from " << c.previous;
  }
}

TEST(GetBooms, ChanceAndCount) {
  BlockRule rule = bandRule();
  rule.boomP = 0.25f;
  rule.maxBoomNumLight = 2;
  rule.maxBoomNumHeavy = 3;
  struct Case {
    int off;
    float draw;
    std::vector<int> ints;
    int want;
    std::vector<std::pair<int, int>> asked;
  };
  for (const Case& c : {Case{2, 0.25f, {3}, 3, {{1, 4}}}, Case{2, 0.26f, {}, 0, {}}, Case{1, 0.0f, {2}, 2, {{1, 3}}},
                        Case{1, 1.0f, {}, 0, {}}}) {
    ScriptedRandom random({c.draw}, c.ints);
    LevelGenerator generator(random);
    generator.InitData(setupWith(rule));
    EXPECT_EQ(generator.GetBooms(c.off), c.want);
    EXPECT_EQ(random.asked, c.asked);
  }
  rule.maxBoomNumHeavy = 0;
  ScriptedRandom random({0.0f}, {});
  LevelGenerator generator(random);
  generator.InitData(setupWith(rule));
  EXPECT_EQ(generator.GetBooms(2), 0);
}

// --- candidate lanes ---------------------------------------------------------------------------

constexpr float kNear = 0.1f, kMiddle = 0.4f, kFar = 0.6f, kBeyond = 0.9f;

struct OneLane {
  int off, lane;
  float band;
  int heads, tails;  // coin 1, coin 0 (equal when no coin is drawn)
};

TEST(GetBangX1, TablesBesideLightAndHeavyBlocks) {
  const std::vector<OneLane> table = {
      // beside a light block
      {1, 0, kNear, 1, 1}, {1, 0, kMiddle, 2, 2}, {1, 0, kFar, 3, 4}, {1, 0, kBeyond, 0, 0},
      {1, 1, kNear, 2, 0}, {1, 1, kMiddle, 3, 0}, {1, 1, kFar, 4, 0}, {1, 1, kBeyond, 0, 0},
      {1, 2, kNear, 3, 1}, {1, 2, kMiddle, 4, 0}, {1, 2, kFar, 4, 0}, {1, 2, kBeyond, 0, 0},
      {1, 3, kNear, 4, 2}, {1, 3, kMiddle, 4, 1}, {1, 3, kFar, 4, 0}, {1, 3, kBeyond, 0, 0},
      {1, 4, kNear, 3, 3}, {1, 4, kMiddle, 2, 2}, {1, 4, kFar, 1, 0}, {1, 4, kBeyond, 0, 0},
      // beside a heavy block
      {2, 0, kNear, 2, 2}, {2, 0, kMiddle, 3, 3}, {2, 0, kFar, 4, 4}, {2, 0, kBeyond, 0, 0},
      {2, 1, kNear, 3, 3}, {2, 1, kMiddle, 3, 4}, {2, 1, kFar, 0, 0}, {2, 1, kBeyond, 0, 0},
      {2, 2, kNear, 0, 0}, {2, 2, kMiddle, 4, 0}, {2, 2, kFar, 4, 0}, {2, 2, kBeyond, 4, 0},
      {2, 3, kNear, 1, 1}, {2, 3, kMiddle, 0, 1}, {2, 3, kFar, 0, 0}, {2, 3, kBeyond, 0, 0},
      {2, 4, kNear, 2, 2}, {2, 4, kMiddle, 1, 1}, {2, 4, kFar, 0, 0}, {2, 4, kBeyond, 0, 0},
  };
  for (const OneLane& row : table) {
    const bool coin = row.heads != row.tails;
    for (const int side : coin ? std::vector{1, 0} : std::vector{-1}) {
      ScriptedRandom random({row.band}, side < 0 ? std::vector<int>{} : std::vector<int>{side});
      LevelGenerator generator(random);
      generator.InitData(setupWith(bandRule()));
      const int want = side == 0 ? row.tails : row.heads;
      EXPECT_EQ(generator.GetBangX1(row.lane, row.off)[0], want)
          << "off " << row.off << " lane " << row.lane << " band " << row.band << " coin " << side;
      EXPECT_EQ(random.intsLeft(), 0u);
      EXPECT_EQ(random.asked.size(), coin ? 1u : 0u);
    }
  }
}

struct TwoLanes {
  int off, lane;
  float band;
  std::optional<std::array<int, 2>> withLr;  // drawn when the cell has an alternative
  std::array<int, 2> heads, tails;           // otherwise: coin 1, coin 0 (equal: no coin)
};

TEST(GetBangX2, TablesBesideLightAndHeavyBlocks) {
  using P = std::array<int, 2>;
  constexpr std::nullopt_t none = std::nullopt;
  const std::vector<TwoLanes> table = {
      // beside a light block
      {1, 0, kNear, none, {1, 2}, {1, 2}}, {1, 0, kMiddle, none, {2, 3}, {2, 3}},
      {1, 0, kFar, none, {3, 4}, {3, 4}}, {1, 0, kBeyond, none, {0, 0}, {0, 0}},
      {1, 1, kNear, P{0, 2}, {3, 2}, {0, 4}}, {1, 1, kMiddle, P{0, 4}, {3, 4}, {3, 4}},
      {1, 1, kFar, P{0, 4}, {0, 0}, {0, 0}}, {1, 1, kBeyond, none, {0, 0}, {0, 0}},
      {1, 2, kNear, P{1, 3}, {4, 3}, {1, 0}}, {1, 2, kMiddle, P{0, 4}, {4, 0}, {4, 0}},
      {1, 2, kFar, P{0, 4}, {0, 0}, {0, 0}}, {1, 2, kBeyond, none, {0, 0}, {0, 0}},
      {1, 3, kNear, P{2, 4}, {0, 4}, {2, 1}}, {1, 3, kMiddle, P{0, 4}, {0, 1}, {0, 1}},
      {1, 3, kFar, P{0, 4}, {0, 0}, {0, 0}}, {1, 3, kBeyond, none, {0, 0}, {0, 0}},
      {1, 4, kNear, none, {3, 2}, {3, 2}}, {1, 4, kMiddle, none, {2, 1}, {2, 1}},
      {1, 4, kFar, none, {0, 1}, {0, 1}}, {1, 4, kBeyond, none, {0, 0}, {0, 0}},
      // beside a heavy block: far and beyond like middle
      {2, 0, kNear, P{2, 4}, {2, 3}, {2, 3}}, {2, 1, kNear, P{3, 0}, {0, 0}, {0, 0}},
      {2, 2, kNear, P{4, 1}, {0, 0}, {0, 0}}, {2, 3, kNear, P{5, 2}, {0, 0}, {0, 0}},
      {2, 4, kNear, P{0, 2}, {1, 2}, {1, 2}},
  };
  std::vector<TwoLanes> rows = table;
  const std::array<P, 5> heavyElse = {P{3, 4}, P{3, 4}, P{0, 4}, P{0, 1}, P{0, 1}};
  for (int lane = 0; lane < 5; ++lane) {
    for (const float band : {kMiddle, kFar, kBeyond}) rows.push_back({2, lane, band, none, heavyElse[lane], heavyElse[lane]});
  }
  const auto run = [](const TwoLanes& row, std::vector<float> values, std::vector<int> ints) {
    ScriptedRandom random(std::move(values), std::move(ints));
    LevelGenerator generator(random);
    generator.InitData(setupWith(bandRule()));  // lr_boomP 0.5
    const P got = generator.GetBangX2(row.lane, row.off);
    EXPECT_EQ(random.valuesLeft() + random.intsLeft(), 0u);
    return got;
  };
  for (const TwoLanes& row : rows) {
    SCOPED_TRACE(testing::Message() << "off " << row.off << " lane " << row.lane << " band " << row.band);
    std::vector<float> noLr = {row.band};
    if (row.withLr) {
      EXPECT_EQ(run(row, {row.band, 0.5f}, {}), *row.withLr);  // lr: a draw up to lr_boomP
      noLr.push_back(0.6f);
    }
    if (row.heads == row.tails) {
      EXPECT_EQ(run(row, noLr, {}), row.heads);
    } else {
      EXPECT_EQ(run(row, noLr, {1}), row.heads);
      EXPECT_EQ(run(row, noLr, {0}), row.tails);
    }
  }
}

TEST(GetBoomIdxs, OneOrTwoLanesElseNone) {
  ScriptedRandom random({kMiddle, kMiddle}, {});
  LevelGenerator generator(random);
  generator.InitData(setupWith(bandRule()));
  EXPECT_EQ(generator.GetBoomIdxs(1, 0, 1), (std::vector<int>{2}));
  EXPECT_EQ(generator.GetBoomIdxs(2, 0, 1), (std::vector<int>{2, 3}));
  EXPECT_TRUE(generator.GetBoomIdxs(3, 0, 1).empty());
  EXPECT_TRUE(generator.GetBoomIdxs(0, 0, 1).empty());
}

TEST(GetBangX1, BandEdgesBelongToTheLowerBand) {
  BlockRule rule = bandRule();
  struct Case {
    float draw;
    int want;  // beside a light block in lane 0: near 1, middle 2, far 3|4, beyond 0
  };
  for (const Case& c : {Case{0.0f, 1}, Case{0.25f, 1}, Case{0.5f, 2}, Case{0.75f, 4}, Case{1.0f, 0}}) {
    ScriptedRandom random({c.draw}, {0});
    LevelGenerator generator(random);
    generator.InitData(setupWith(rule));
    EXPECT_EQ(generator.GetBangX1(0, 1)[0], c.want) << c.draw;
  }
}

}  // namespace
}  // namespace gameplay_testing
