/*
 * Checks how a song's list place, new-player flag and level string turn into a rule, a difficulty
 * class, a move count, a line-move flag and the block and bomb looks. The table and the
 * single-function tests pin each choice alone, and the InitLevel tests at the end check that the
 * choices agree when made together. Random draws come from a ScriptedRandom, which is handed its
 * answers and records the ranges asked for, or from a run of seeds where the spread of results
 * matters.
 */
#include "gameplay/LevelRules.h"
#include "GameplayFixtures.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace gameplay_testing {
namespace {

// One row of the rule table. before goes in as the current class and after must come back, which
// shows whether a rule sets the class or leaves it alone.
struct RuleCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores.
  const char* name;
  int idx;
  bool isNewPlayer;
  const char* exLevel;
  NanduEnum before;
  const char* rule;  // name of the preset drawn
  NanduEnum after;
};

class GetGameRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(GetGameRuleTable, FirstConditionThatHoldsWins) {
  const RuleCase& c = GetParam();
  const LevelTuning tuning = presetTuning();
  const GameRule got = LevelRules::GetGameRule(c.idx, c.isNewPlayer, c.exLevel, c.before, tuning);
  EXPECT_EQ(got.rule.name, c.rule);
  EXPECT_EQ(got.nownandu, c.after);
}

constexpr auto E = NanduEnum::Easy;
constexpr auto H = NanduEnum::Hard;
constexpr auto S = NanduEnum::Superhard;

// Except in the two NotListedKeeps rows, before differs from after, so merely passing the class
// through would fail. "HARD" falling to the easy rule shows that the level match is
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Rules, GetGameRuleTable,
    ::testing::Values(RuleCase{"NewPlayerBeforeAll", 3, true, "superhard", H, "rule0", E},
                      RuleCase{"NewPlayerNotListed", -1, true, "", S, "rule0", E},
                      RuleCase{"First", 0, false, "superhard", S, "rule1", E},
                      // The second song is Hard by rule even when it is a superhard song.
                      RuleCase{"Second", 1, false, "superhard", E, "rule2", H},
                      RuleCase{"Third", 2, false, "hard", H, "rule3", E},
                      RuleCase{"Fourth", 3, false, "", E, "rule4", S},
                      // Not listed: Rule0, and the difficulty class stays as it was.
                      RuleCase{"NotListedKeepsEasy", -1, false, "hard", E, "rule0", E},
                      RuleCase{"NotListedKeepsSuperhard", -1, false, "", S, "rule0", S},
                      RuleCase{"LaterHard", 4, false, "hard", E, "hard", H},
                      RuleCase{"LaterSuperhard", 9, false, "superhard", E, "superhard", S},
                      RuleCase{"LaterNormal", 5, false, "", S, "easy", E},
                      RuleCase{"LaterUnknownLevel", 5, false, "HARD", H, "easy", E}),
    [](const auto& info) { return std::string(info.param.name); });

// Index 6 is past the first four places, so "hard" picks hardRule. Editing the tuning first shows
// that the rule is read from the argument.
TEST(GetGameRule, HandsOutTheTuningsRuleWhole) {
  LevelTuning tuning = presetTuning();
  tuning.hardRule.maxLine = 3;
  tuning.hardRule.boomCount = 77;
  const GameRule got = LevelRules::GetGameRule(6, false, "hard", NanduEnum::Easy, tuning);
  EXPECT_EQ(got.rule, tuning.hardRule);
}

// The scripts are empty and no range may be asked for: an extra draw would shift whatever is drawn
// next from the same generator.
TEST(GetMoveCount, EasyIsNoneWithoutADraw) {
  ScriptedRandom random({}, {});
  EXPECT_EQ(LevelRules::GetMoveCount(NanduEnum::Easy, presetTuning(), random), 0);
  EXPECT_EQ(LevelRules::GetMoveCount(NanduEnum::AbsLine, presetTuning(), random), 0);
  EXPECT_TRUE(random.asked.empty());
}

TEST(GetMoveCount, HardAndSuperhardDrawFourToSeven) {
  for (const NanduEnum nandu : {NanduEnum::Hard, NanduEnum::Superhard}) {
    ScriptedRandom random({}, {6});
    EXPECT_EQ(LevelRules::GetMoveCount(nandu, presetTuning(), random), 6);
    ASSERT_EQ(random.asked.size(), 1u);
    // The upper bound is exclusive, so asking for 4 and 8 yields 4 to 7.
    EXPECT_EQ(random.asked[0], std::pair(4, 8));
  }
  std::set<int> seen;
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    SeededRandom random(seed);
    seen.insert(LevelRules::GetMoveCount(NanduEnum::Hard, presetTuning(), random));
  }
  // Comparing whole sets catches a count that never turns up as well as a stray 3 or 8.
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6, 7}));
}

TEST(GetHasLineMove, OnlySuperhardByThePresets) {
  const LevelTuning tuning = presetTuning();
  EXPECT_FALSE(LevelRules::GetHasLineMove(NanduEnum::Easy, tuning));
  EXPECT_FALSE(LevelRules::GetHasLineMove(NanduEnum::Hard, tuning));
  EXPECT_TRUE(LevelRules::GetHasLineMove(NanduEnum::Superhard, tuning));
  EXPECT_FALSE(LevelRules::GetHasLineMove(NanduEnum::AbsLine, tuning));
}

TEST(GetBoomAndBlockStyle, LooksFollowTheSongsLevel) {
  using B = BlockStyle;
  const LevelTuning tuning = presetTuning();
  // Each pair holds the block look first and the bomb look second.
  struct Row {
    const char* level;
    std::array<B, 2> first, second;
  };
  for (const Row& row : {Row{"", {B::blue_Block, B::normal_boom}, {B::blue_Block, B::bucket_boom}},
                         Row{"hard", {B::blue_Block, B::normal_boom}, {B::purple_Block, B::bucket_boom}},
                         Row{"superhard", {B::blue_Block, B::normal_boom}, {B::purple_Block, B::bucket_boom}},
                         Row{"other", {B::blue_Block, B::normal_boom}, {B::blue_Block, B::bucket_boom}}}) {
    const LookPairs looks = LevelRules::GetBoomAndBlockStyle(row.level, tuning);
    EXPECT_EQ(looks.blockStyles1, row.first) << row.level;
    EXPECT_EQ(looks.blockStyles2, row.second) << row.level;
  }
  // Block look from columns 2 and 3, bomb look from 0 and 1.
  LevelTuning swapped = tuning;
  // Row 1 serves "hard". Four different looks expose a mixed-up column: yellow (2) pairs with bone
  // (0), and purple (3) with normal (1).
  swapped.BlockStyles[1] = {B::bone_boom, B::normal_boom, B::yellow_Block, B::purple_Block};
  const LookPairs looks = LevelRules::GetBoomAndBlockStyle("hard", swapped);
  EXPECT_EQ(looks.blockStyles1, (std::array{B::yellow_Block, B::bone_boom}));
  EXPECT_EQ(looks.blockStyles2, (std::array{B::purple_Block, B::normal_boom}));
}

// Place 1 sets the class to Hard, which allows a move draw but no line moves, while the looks
// still follow the "superhard" string.
TEST(InitLevel, TheSecondSongIsHardByRuleWithSuperhardLooks) {
  ScriptedRandom random({}, {5});
  const LevelSetup setup = LevelRules::InitLevel({1, false, "superhard"}, NanduEnum::Easy, presetTuning(), random);
  EXPECT_EQ(setup.gameNandu.name, "rule2");
  EXPECT_EQ(setup.nownandu, NanduEnum::Hard);
  EXPECT_EQ(setup.lrCount, 5);
  EXPECT_FALSE(setup.hasLineMove);
  EXPECT_EQ(setup.blockStyles2, (std::array{BlockStyle::purple_Block, BlockStyle::bucket_boom}));
  EXPECT_FLOAT_EQ(setup.absLine, 0.1f);
  EXPECT_FALSE(setup.isNewPlayer);
}

// The incoming Superhard class would call for a draw, so the rule must reset it to Easy before
// moves are counted.
TEST(InitLevel, ANewPlayerGetsRuleZeroWithoutMovingBlocks) {
  ScriptedRandom random({}, {});
  const LevelSetup setup = LevelRules::InitLevel({2, true, "hard"}, NanduEnum::Superhard, presetTuning(), random);
  EXPECT_EQ(setup.gameNandu.name, "rule0");
  EXPECT_EQ(setup.nownandu, NanduEnum::Easy);
  EXPECT_EQ(setup.lrCount, 0);
  EXPECT_FALSE(setup.hasLineMove);
  EXPECT_TRUE(setup.isNewPlayer);
}

// Starting from Easy proves that the moves use the class the rule returns, not the one passed in.
TEST(InitLevel, SuperhardSongsLaterInTheListMoveInLines) {
  ScriptedRandom random({}, {7});
  const LevelSetup setup = LevelRules::InitLevel({8, false, "superhard"}, NanduEnum::Easy, presetTuning(), random);
  EXPECT_EQ(setup.gameNandu.name, "superhard");
  EXPECT_EQ(setup.lrCount, 7);
  EXPECT_TRUE(setup.hasLineMove);
}

}  // namespace
}  // namespace gameplay_testing
