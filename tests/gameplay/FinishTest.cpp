// The finish stretch on the straight test road: the single-cycle shuffle, coin rows, gate
// rounding and its one payout, the finish order with the 2 s load, the coin's one pickup, the
// skill trigger, and the new-player flag kept for the result scene.
#include "core/SavedPrefs.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/physics/Collider.h"
#include "gameplay/CoinAddBS.h"
#include "gameplay/CoinGameBox.h"
#include "gameplay/WinCheck.h"
#include "gameplay/WinSkillUse.h"
#include "tests/gameplay/CarFixture.h"
#include "tests/gameplay/ScriptedRandom.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using gameplay_testing::CarFixture;
using gameplay_testing::Heard;
using gameplay_testing::ScriptedRandom;

// Walks the shuffled list as a permutation, where slot k holds the next slot to visit. A single
// cycle over five slots returns to 0 after exactly five steps, which also rules out any value
// staying in its own slot.
TEST(WinCheckShuffle, EveryShuffleIsOneCycle) {
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    SeededRandom random(seed);
    std::vector<int> idxs{0, 1, 2, 3, 4};
    WinCheck::SortRandom(idxs, random);
    // Follow the cycle from 0: it must visit all five before it closes.
    int at = 0;
    // The cap of 10 ends the walk if the list ever holds duplicates: 0 to 1 to 2 to 1 would never
    // come back to 0.
    int steps = 0;
    do {
      at = idxs[static_cast<size_t>(at)];
      ++steps;
    } while (at != 0 && steps < 10);
    EXPECT_EQ(steps, 5) << "seed " << seed;
    for (int k = 0; k < 5; ++k) EXPECT_NE(idxs[static_cast<size_t>(k)], k) << "no fixed point, seed " << seed;
  }
  // A list of one has no other slot to swap with, so it must come back unchanged. This case reads
  // the return value, while the loop above reads the list changed in place.
  SeededRandom random(7);
  std::vector<float> one{2.5f};
  EXPECT_EQ(WinCheck::SortRandom(one, random), std::vector<float>{2.5f});
}

// With every draw scripted to 0, slots 4, 3, 2 and 1 are swapped in turn with slot 0: {4,1,2,3,0},
// {3,1,2,4,0}, {2,1,3,4,0}, {1,2,3,4,0}. The upper bound asked for equals the slot being filled
// and is left out of the draw; including it would allow fixed points.
TEST(WinCheckShuffle, DrawsExcludeTheIndexItself) {
  ScriptedRandom random({}, {0, 0, 0, 0});
  std::vector<int> idxs{0, 1, 2, 3, 4};
  WinCheck::SortRandom(idxs, random);
  EXPECT_EQ(random.asked, (std::vector<std::pair<int, int>>{{0, 4}, {0, 3}, {0, 2}, {0, 1}}));
  EXPECT_EQ(idxs, (std::vector<int>{1, 2, 3, 4, 0}));
}

TEST(WinCheckShuffle, RandomChildsAreDistinctAndALoneCoinNeverOnTheLeftLane) {
  const std::vector<float> lanes{-2.4f, -1.2f, 0, 1.2f, 2.4f};
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    SeededRandom random(seed);
    for (int num = 1; num <= 3; ++num) {
      // One generator serves all three counts of a seed, so the picks for two and three coins
      // depend on the draws made before them.
      const std::vector<float> picked = WinCheck::GetRandomChilds(lanes, num, random);
      ASSERT_EQ(picked.size(), static_cast<size_t>(num));
      EXPECT_EQ(std::set<float>(picked.begin(), picked.end()).size(), picked.size());
      // The shuffle leaves no value in its own slot, so the leftmost lane can never be first after
      // it. A single pick has to show the same gap, while picks of two or three may include that
      // lane.
      if (num == 1) {
        EXPECT_NE(picked[0], -2.4f) << "seed " << seed;
      }
    }
  }
  EXPECT_EQ(lanes, (std::vector<float>{-2.4f, -1.2f, 0, 1.2f, 2.4f})) << "the source stays";
}

TEST(CoinAddBSRounding, HalfToEven) {
  struct Case {
    int coins;
    float buff;
    int expected;
  };
  const Case cases[] = {{3, 1.5f, 4}, {3, 2.5f, 8}, {1, 2.5f, 2}, {1, 1.5f, 2}, {0, 5, 0},
                        {7, 1, 7},    {5, 1.5f, 8}, {9, 2.5f, 22}, {11, 5, 55}};
  for (const Case& c : cases) EXPECT_EQ(CoinAddBS::Multiply(c.coins, c.buff), c.expected) << c.coins << " x" << c.buff;
}

// Builds a finish stretch on demand and drives it with hand-made trigger contacts, so a test
// decides exactly when the car touches something instead of waiting for physics.
class FinishTest : public CarFixture {
 protected:
  void SetUp() override {
    // An empty scene is enough here: the tests only check that the load makes this name the active
    // scene.
    world().registerScene("GameResult", [](engine::World&, engine::Scene&) {});
    roadX = {-2.4f, -1.2f, 0, 1.2f, 2.4f};
  }

  // The new-player flag is written before the finish exists, so the finish finds the requested
  // state from its creation on. The fixed seed goes in before InitStart, which keeps whatever is
  // drawn from there on repeatable.
  WinCheck& makeFinish(bool newPlayer = false) {
    config->IsNewPlayer(newPlayer);
    engine::SceneObject* obj = world().instantiate("WinCheck", blockParent);
    obj->transform().setPosition({0, 0, 3000});
    auto* finish = obj->getComponent<WinCheck>();
    finish->SetRandom(std::make_unique<SeededRandom>(11));
    finish->InitStart(roadX, 3000);
    return *finish;
  }

  // The car is represented by role->tran_child and its collider, not by the role's own object.
  engine::Contact byCar() const {
    engine::Contact c;
    c.otherObject = role->tran_child;
    c.otherCollider = role->tran_child->getComponent<engine::Collider>();
    return c;
  }
  engine::Contact byOther(engine::SceneObject& other) const {
    engine::Contact c;
    c.otherObject = other;
    return c;
  }
  // Contacts are handled within this call, so a test can check their effects on the next line
  // without running a frame.
  void enter(engine::SceneObject& target, const engine::Contact& c) {
    world().sendContact(target, engine::ContactPhase::TriggerEnter, c);
  }

  std::vector<float> roadX;
};

TEST_F(FinishTest, GatesNeverCarryTheirOwnMultiplier) {
  WinCheck& finish = makeFinish();
  // Child 0 is QuadPar, so gate k sits at child k and its own multiplier at winCoinBuff[k - 1].
  // The gates are checked without a frame, so they must have their values once InitStart returns.
  for (int k = 1; k <= 5; ++k) {
    auto* gate = finish.object().child(static_cast<size_t>(k))->getComponent<CoinAddBS>();
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(gate->AddBuff, finish.winCoinBuff[static_cast<size_t>(k - 1)]) << "gate " << k;
  }
  EXPECT_EQ(finish.object().child(0)->name(), "QuadPar");
  EXPECT_FLOAT_EQ(finish.object().child(0)->transform().position().z, 3000 - 85);
}

TEST_F(FinishTest, TwentySevenRowsThreeApartOnDistinctLanes) {
  WinCheck& finish = makeFinish();
  runFor(0.25);
  auto coins = [&] { return finish.object().getComponentsInChildren<CoinGameBox>(); };
  EXPECT_TRUE(coins().empty()) << "the first row waits 0.3 s";
  // This brings the total to 8.45 s, by which time all the rows must have been laid.
  runFor(8.2);
  std::map<int, std::vector<float>> rows;
  for (CoinGameBox* coin : coins()) {
    const glm::vec3 p = coin->transform().position();
    // Rows are numbered by their distance back from the finish: z 2997 is row 1 and z 2919 is row
    // 27. Rounding picks the row, and the next check then holds the coin to that spot.
    const int row = static_cast<int>(std::lround((3000 - p.z) / 3));
    EXPECT_NEAR(3000 - p.z, 3.0f * row, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    rows[row].push_back(p.x);
  }
  ASSERT_EQ(rows.size(), 27u);
  EXPECT_EQ(rows.begin()->first, 1);
  EXPECT_EQ(rows.rbegin()->first, 27);
  for (const auto& [row, xs] : rows) {
    EXPECT_GE(xs.size(), 1u);
    EXPECT_LE(xs.size(), 3u);
    EXPECT_EQ(std::set<float>(xs.begin(), xs.end()).size(), xs.size()) << "row " << row;
    // The comparison is exact, so a coin's x must be the lane value itself and not merely close to
    // it.
    for (float x : xs) EXPECT_TRUE(std::count(roadX.begin(), roadX.end(), x) == 1) << x;
    if (xs.size() == 1) {
      EXPECT_NE(xs[0], -2.4f);
    }
  }
}

TEST_F(FinishTest, OnlyTheFirstGatePaysAndSteeringStops) {
  WinCheck& finish = makeFinish();
  frame();
  scores->getCoinNum = 3;
  auto* first = finish.object().child(1)->getComponent<CoinAddBS>();
  auto* second = finish.object().child(2)->getComponent<CoinAddBS>();
  // Fixed multipliers replace the shuffled ones so the payout is known: 3 coins x 2.5 = 7.5, which
  // becomes 8. Had the second gate paid too, 8 x 5 would show as 40.
  first->AddBuff = 2.5f;
  second->AddBuff = 5;
  Heard& got = hear(EventEnum::CoinGetInGame);
  enter(first->object(), byCar());
  EXPECT_EQ(scores->getCoinNum, 8) << "7.5 rounds to even";
  EXPECT_FALSE(first->object().activeSelf());
  EXPECT_FALSE(role->isTouch);
  enter(second->object(), byCar());
  EXPECT_EQ(scores->getCoinNum, 8) << "a second gate pays nothing";
  EXPECT_EQ(got.count(), 1u);
}

TEST_F(FinishTest, FinishOrderAndTheLoadTwoSecondsLater) {
  WinCheck& finish = makeFinish(false);
  music->musicItem = std::make_shared<MusicItem>();
  music->musicItem->musicId = "US003";
  // The car has to be moving, or the check that its speed eases out to 0 would prove nothing.
  startCar();
  Heard& closed = hear(EventEnum::CloseGameUI);
  enter(finish.object(), byCar());
  EXPECT_EQ(player->gameResult, Vantor::EnumDotData::win);
  // The win is stored under the song id followed by "win", so each song has its own record.
  EXPECT_TRUE(core::SavedPrefs::of(world()).getBool("US003win", false));
  EXPECT_EQ(closed.count(), 1u);
  EXPECT_EQ(player->dataValues.size(), 4u);
  EXPECT_FALSE(config->IsNewPlayer());

  // The second contact comes before the scene load, while the finish is still there to receive it.
  enter(finish.object(), byCar());
  EXPECT_EQ(closed.count(), 1u) << "the finish acts once";

  runFor(0.8);
  EXPECT_NEAR(role->MoveFactor, 0, 1e-6) << "the speed eases out over 0.7 s";
  // The clock counts from the first contact: 0.8 + 1.1 = 1.9 s is just before the load, and the
  // next 0.2 s carries it to 2.1 s.
  runFor(1.1);
  EXPECT_NE(world().activeSceneName(), "GameResult") << "still in the run at 1.9 s";
  runFor(0.2);
  EXPECT_EQ(world().activeSceneName(), "GameResult");
}

TEST_F(FinishTest, ANewPlayersFinishSavesNoWinButKeepsTheFlagForTheResult) {
  WinCheck& finish = makeFinish(true);
  music->musicItem = std::make_shared<MusicItem>();
  music->musicItem->musicId = "US001";
  frame();
  enter(finish.object(), byCar());
  EXPECT_FALSE(core::SavedPrefs::of(world()).getBool("US001win", false));
  EXPECT_FALSE(config->IsNewPlayer()) << "the finish clears the flag";
  // The config flag is already cleared at this point, so the result scene has to ask WinCheck,
  // which answers without needing an instance.
  EXPECT_TRUE(WinCheck::RunStartedAsNewPlayer()) << "the result scene still learns the run was a first one";
  EXPECT_TRUE(finish.wasNewPlayer);

  // A second finish for the same song by a returning player must save the win and also replace the
  // remembered answer, or every later result would still count as a first run.
  WinCheck& next = makeFinish(false);
  frame();
  enter(next.object(), byCar());
  EXPECT_TRUE(core::SavedPrefs::of(world()).getBool("US001win", false)) << "the next finish saves it";
  EXPECT_FALSE(WinCheck::RunStartedAsNewPlayer());
}

TEST_F(FinishTest, CoinArmsWithinFortyAndPaysOnce) {
  engine::SceneObject* obj = world().instantiate("coin", blockParent);
  obj->transform().setPosition({0, 0.5f, 500});
  frame();
  auto* coin = obj->getComponent<CoinGameBox>();
  auto* box = obj->getComponent<engine::Collider>();
  EXPECT_FALSE(box->enabled()) << "off until the car comes near";
  // The coin stands at 500, so 460 leaves exactly 40 and 461 leaves 39. The limit is strict.
  carAt(460);
  EXPECT_FALSE(box->enabled()) << "exactly 40 ahead is not near";
  carAt(461);
  EXPECT_TRUE(box->enabled());

  Heard& charged = hear(EventEnum::SkillCharged);
  // The second contact arrives before the coin is pooled, so the coin itself has to remember that
  // it was taken.
  enter(*obj, byCar());
  enter(*obj, byCar());
  EXPECT_EQ(scores->getCoinNum, 1) << "one pickup per coin";
  EXPECT_TRUE(coin->taken());
  EXPECT_FALSE(box->enabled());
  runFor(0.2);
  EXPECT_FALSE(obj->activeSelf()) << "pooled 0.15 s after the pickup";
  EXPECT_EQ(pool->CountInPool("coin(Clone)"), 1u);
  EXPECT_EQ(charged.count(), 1u);

  // The pool hands back the same object under its "(Clone)" name, so the old pointers stay usable.
  // The taken state and the collider must both be reset, or the second pickup would not count.
  engine::SceneObject* again = pool->GetInPool("coin(Clone)");
  ASSERT_EQ(again, obj);
  again->transform().setPosition({0, 0.5f, 900});
  again->setActive(true);
  EXPECT_FALSE(box->enabled()) << "a reused coin starts over";
  // At 870 the coin at 900 is 30 ahead, which arms it before the contact is sent.
  carAt(870);
  enter(*again, byCar());
  EXPECT_EQ(scores->getCoinNum, 2);
}

TEST_F(FinishTest, AFarCoinMovedNearTheCarArmsAtTheNextReport) {
  engine::SceneObject* obj = world().instantiate("coin", blockParent);
  obj->transform().setPosition({0, 0.5f, 500});
  frame();
  auto* box = obj->getComponent<engine::Collider>();
  carAt(100);
  carAt(101);
  EXPECT_FALSE(box->enabled());
  // Only the coin moves: 120 - 101 = 19 is within range, while the car reports the same distance
  // as before. Arming must therefore look at the coin's present place, not only at the car's
  // progress.
  obj->transform().setPosition({0, 0.5f, 120});
  carAt(101);
  EXPECT_TRUE(box->enabled()) << "moved within forty of a car that stood still";
}

TEST_F(FinishTest, ACoinSpinsADegreeAFrameWhereverItCanBeSeen) {
  // The main camera stands at the origin looking down +z.
  engine::SceneObject* obj = world().instantiate("coin", blockParent);
  obj->transform().setPosition({0, 0.5f, -100});  // behind the camera
  engine::SceneObject* spin = obj->getComponent<CoinGameBox>()->goldcoin.get();
  ASSERT_NE(spin, nullptr);
  engine::RenderSystem& render = engine::RenderSystem::of(world());
  // Each step updates the world and then draws it, because whether a coin is seen is only settled
  // by the drawing.
  const auto renderedFrames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      frame();
      render.renderFrame();
    }
  };
  const glm::quat start = spin->transform().localRotation();
  // The turn is measured relative to the starting rotation and read as an angle about the coin's
  // own z axis. Adding 360 before the remainder keeps a negative angle within 0 to 360.
  const auto turnedDegrees = [&] {
    const glm::quat turn = glm::inverse(start) * spin->transform().localRotation();
    return std::fmod(glm::degrees(2.0f * std::atan2(turn.z, turn.w)) + 360.0f, 360.0f);
  };
  renderedFrames(10);
  EXPECT_FLOAT_EQ(turnedDegrees(), 0.0f) << "nobody sees it: its turns wait";

  obj->transform().setPosition({0, 0.5f, 20});
  renderedFrames(1);  // drawn once at the angle it had
  renderedFrames(1);  // and from then on at the one it would have had all along
  // Ten unseen frames plus two seen ones make 12 degrees: the waiting turns are caught up in one
  // go, one frame after the coin is first drawn. Five more frames give 17.
  EXPECT_NEAR(turnedDegrees(), 12.0f, 1e-3f);
  renderedFrames(5);
  EXPECT_NEAR(turnedDegrees(), 17.0f, 1e-3f) << "a degree a frame while seen";
}

TEST_F(FinishTest, SkillTriggerMarksProgressAndOnlyTheCarStartsTheSkill) {
  engine::SceneObject* trigger = world().instantiate("WinSkillUse", blockParent);
  frame();
  Heard& used = hear(EventEnum::UseSkill);
  engine::SceneObject& stone = world().createObject("stone");
  player->gameToResultSeat = 0.75f;
  // Any object entering the trigger completes the progress, from 0.75 to 1, but a stone must not
  // start the skill.
  enter(*trigger, byOther(stone));
  EXPECT_FLOAT_EQ(player->gameToResultSeat, 1);
  EXPECT_EQ(used.count(), 0u);
  enter(*trigger, byCar());
  EXPECT_EQ(used.count(), 1u);
  EXPECT_TRUE(role->isSkill);
}

}  // namespace
