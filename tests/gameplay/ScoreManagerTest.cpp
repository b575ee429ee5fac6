// The run's counters: the level's hit maximum and the best score of a song.
#include "core/SavedPrefs.h"
#include "gameplay/GameMain.h"
#include "gameplay/LongChain.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

namespace {

using gameplay_testing::RunFixture;

class ScoreManagerTest : public RunFixture {};

// HitMaxOf is called with 2500 as the last z and 4 as the chain length step. A light or moving
// block counts 1 and a heavy one 2, so the first case gives 1 + 2 + 1 = 4. A chain holds the whole
// steps between its start and end: 40 / 4 = 10 blocks, 7.9 / 4 leaves 1 and 3.9 / 4 none.
TEST_F(ScoreManagerTest, HitMaximumCountsWhatTheSpawnerCanPlace) {
  struct Case {
    const char* name;
    std::vector<Rhythm> list;
    size_t count;
    int expected;
  };
  // A note whose pos is empty counts nothing but does not end the walk: the light after it still
  // brings that case to 1.
  Rhythm unplaced = note("light", 100);
  unplaced.pos.reset();
  const std::vector<Case> cases = {
      {"one each of light, heavy and moving", {note("light", 100), note("heavy", 110), note("lrmove", 120)}, 99, 4},
      {"bombs, jumps and markers give nothing",
       {note("bang", 100), note("Jump", 110), note("startHigh", 120), note("DragMashion", 130)}, 99, 0},
      {"heavy chain of 40: twice its blocks", {note("startLong", 100), note("endLong", 140)}, 99, 20},
      {"light chain of 40: its blocks", {note("startLightLong", 100), note("endLightLong", 140)}, 99, 10},
      {"chain of 7.9: one block", {note("startLightLong", 100), note("endLightLong", 107.9f)}, 99, 1},
      {"chain of 3.9: none", {note("startLong", 100), note("endLong", 103.9f)}, 99, 0},
      {"chain ending before its start adds nothing", {note("startLong", 140), note("endLong", 100)}, 99, 0},
      {"end without a start adds nothing", {note("endLong", 140), note("light", 150)}, 99, 1},
      {"count stops the walk", {note("light", 100), note("light", 110), note("light", 120)}, 2, 2},
      {"note without a road spot", {unplaced, note("light", 110)}, 99, 1},
      {"note at the last z or beyond", {note("light", 100), note("light", 2500), note("heavy", 2600)}, 99, 1},
      {"empty list", {}, 99, 0},
  };
  // 99 exceeds the length of every list here, so the list's own end must bound the walk too.
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreManager::HitMaxOf(c.list, c.count, 2500, 4), c.expected) << c.name;
  }
}

TEST_F(ScoreManagerTest, NewPlayersMaximumIsEveryNotePlacedBeforeTheSongsEnd) {
  // The chart's third note (index 2) is the first after the song's end and stays unplaced; the
  // two bombs laid in before it push it to list position 4.
  Rhythm afterTheEnd = note("light", 120);
  afterTheEnd.pos.reset();
  *notes = {note("light", 100), note("bang", 105), note("bang", 106), note("heavy", 110), afterTheEnd};
  // The heavy block sits at list position 3, past this index. Taking stopIndex as a list position
  // would drop it and give 1 instead of 1 + 2 = 3.
  music->stopIndex = 2;
  for (const bool newPlayer : {true, false}) {
    config->IsNewPlayer(newPlayer);
    scores->InitData();
    EXPECT_EQ(scores->hitMax, 3) << "new player " << newPlayer << ": the light and the heavy block";
  }
}

TEST_F(ScoreManagerTest, TheMaximumCountsChainsByTheSpawnersLengthStep) {
  // A LongLenCount other than 4 changes the spawned chains and the maximum alike.
  config->LongLenCount = 5;
  *notes = {note("startLong", 100), note("endLong", 140), note("startLightLong", 200), note("endLightLong", 240)};
  scores->InitData();
  // 40 / 5 = 8 blocks a chain, so the maximum is 16 + 8 = 24. A step of 4 would give 30.
  const int blocks = GameMain::ChainOf(40, LongChain::LenCount()).count;
  EXPECT_EQ(blocks, 8);
  EXPECT_EQ(scores->hitMax, 2 * blocks + blocks) << "heavy blocks count twice";
}

TEST_F(ScoreManagerTest, InitDataResetsEveryCounter) {
  scores->score = 9;
  scores->hit = 3;
  scores->combo = 2;
  scores->comboMax = 4;
  scores->getCoinNum = 5;
  scores->starNum = 1;
  scores->scoreBase = 1;
  scores->InitData();
  // A counter that InitData left alone would keep its positive value and lift this sum above 0.
  // scoreBase is checked apart because it returns to 25.
  EXPECT_EQ(scores->score + scores->hit + scores->combo + scores->comboMax + scores->getCoinNum + scores->starNum, 0);
  EXPECT_EQ(scores->scoreBase, 25);
}

TEST_F(ScoreManagerTest, HitRefreshesTheProgressAndAnEmptyLevelNeverDivides) {
  int told = 0;
  scores->onHitChanged.addListener([&told] { ++told; });
  // With a maximum of 0, progress reads 0 although a hit is counted. That hit stays, so the next
  // one gives 2 / 4 = 0.5.
  scores->hitMax = 0;
  scores->Hit(1);
  EXPECT_EQ(scores->Progress(), 0.0f);
  scores->hitMax = 4;
  scores->Hit(1);
  EXPECT_EQ(scores->hit, 2);
  EXPECT_FLOAT_EQ(scores->Progress(), 0.5f);
  EXPECT_EQ(told, 2) << "every hit count change is told";
}

TEST_F(ScoreManagerTest, StarsLightAtTheirThresholdsEqualityIncluded) {
  struct Case {
    float progress;
    int stars;
  };
  for (const Case c : {Case{0.0f, 0}, Case{0.3199f, 0}, Case{0.32f, 1}, Case{0.6499f, 1}, Case{0.65f, 2},
                       Case{0.9599f, 2}, Case{0.96f, 3}, Case{1.0f, 3}}) {
    EXPECT_EQ(ScoreManager::StarsAt(c.progress), c.stars) << c.progress;
  }
}

TEST_F(ScoreManagerTest, ARunWithoutItsHudStillEarnsItsStars) {
  world().destroy(hud->object());
  hub->gameUI.reset();
  frame();
  // A maximum of 100 turns the running hits into hundredths: 32, 65 and 96 land exactly on the
  // three star thresholds.
  scores->hitMax = 100;
  scores->Hit(32);
  EXPECT_EQ(scores->starNum, 1);
  scores->Hit(33);
  EXPECT_EQ(scores->starNum, 2);
  scores->Hit(31);
  EXPECT_EQ(scores->starNum, 3);
}

TEST_F(ScoreManagerTest, BestScoreKeepsTheLargerAndStoresIt) {
  EXPECT_EQ(scores->GetMyHighScore("US001", 120), 120);
  EXPECT_EQ(scores->GetMyHighScore("US001", 80), 120);
  EXPECT_EQ(scores->GetMyHighScore("US001", 300), 300);
  EXPECT_EQ(scores->GetMyHighScore("US002", 0), 0);
  // The record is kept under the song's id, so asking about US002 leaves US001 at 300.
  EXPECT_EQ(core::SavedPrefs::of(world()).getEncInt("US001", 0), 300);
}

}  // namespace
