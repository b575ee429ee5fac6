// The run driver on a straight road: spawn pacing, chains, moving blocks, lane maps, jump
// coins and the music start.
#include "gameplay/Blocks.h"
#include "gameplay/Bombs.h"
#include "gameplay/Obstacles.h"
#include "scenes/game/CarTemplates.h"
#include "tests/gameplay/RunFixture.h"
#include "tests/gameplay/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gameplay_testing::RunFixture;
using gameplay_testing::ScriptedRandom;

class GameMainTest : public RunFixture {};

// The lanes run from left to right, 1.2 apart and centred on 0, and the run starts with hit points
// that already include the buff.
TEST_F(GameMainTest, SetUpFromThePresets) {
  GameMain& main = startRun();
  EXPECT_TRUE(main.isDataOk);
  EXPECT_NEAR(main.BlockGapX, 0.54f, 1e-4f);
  EXPECT_NEAR(main.dis_time, 4.2f, 1e-5f);
  const float lanes[] = {-2.4f, -1.2f, 0, 1.2f, 2.4f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(main.roadX[i], lanes[i], 1e-5f) << i;
  EXPECT_EQ(player->hp, player->addHP + player->AddHPBuff());
}

TEST_F(GameMainTest, OneNotePerReportWithinTheSpawnDistance) {
  *notes = {note("light", 300), note("light", 300), note("light", 300), note("light", 400)};
  startRun();
  carAt(0);  // 300 is beyond 0 + 210
  EXPECT_EQ(run->IdxObj, 0);
  // Three notes share z 300, yet each report spawns just one, so the index and the block count
  // rise together.
  for (int report = 1; report <= 3; ++report) {
    carAt(100);  // 300 is now within range
    EXPECT_EQ(run->IdxObj, report);
    EXPECT_EQ(spawned("light(Clone)").size(), static_cast<size_t>(report));
  }
  carAt(189);
  EXPECT_EQ(run->IdxObj, 3) << "400 is still beyond 189 + 210";
  // 190 + 210 is exactly 400, so a note on the limit does spawn.
  carAt(190);
  EXPECT_EQ(run->IdxObj, 4);
}

// A note at Zlast, or one without a position, is not skipped: the index stays on it and everything
// behind it waits too.
TEST_F(GameMainTest, TheLastZAndNotesWithoutASpotHoldTheSpawner) {
  music->Zlast = 300;
  *notes = {note("light", 100), note("light", 300), note("light", 310)};
  startRun();
  // 95 + 210 = 305 reaches the note at 300, so only Zlast can be what holds it back.
  for (int i = 0; i < 5; ++i) carAt(95);
  EXPECT_EQ(run->IdxObj, 1);
  EXPECT_EQ(spawned("light(Clone)").size(), 1u);

  Rhythm end = note("light", 120);
  end.pos.reset();
  *notes = {note("light", 100), end, note("light", 130)};
  // The index has to go back to 0 with the new list. These notes all lie below Zlast and within
  // reach, so the missing position alone stops the spawner at 1.
  run->IdxObj = 0;
  for (int i = 0; i < 5; ++i) carAt(100);
  EXPECT_EQ(run->IdxObj, 1);
}

TEST_F(GameMainTest, SpawnedBlocksComeFromThePoolFirstAndStandOnTheirNote) {
  *notes = {note("light", 100, 3), note("light", 120, 1)};
  startRun();
  carAt(0);
  engine::SceneObject* first = spawned("light(Clone)").at(0);
  EXPECT_NEAR(first->transform().position().x, 1, 1e-5f);
  EXPECT_NEAR(first->transform().position().z, 100, 1e-3f);
  // Returning the block to the pool lets the second note take the same object. It is then moved
  // from lane 3, x 1, to lane 1, x -1.
  first->getComponentInChildren<lightBlock>()->IsPutPool();
  EXPECT_EQ(pool->CountInPool("light(Clone)"), 1u);
  carAt(0);
  EXPECT_EQ(pool->CountInPool("light(Clone)"), 0u);
  EXPECT_TRUE(first->activeSelf()) << "the pooled block is reused";
  EXPECT_NEAR(first->transform().position().x, -1, 1e-5f);
}

// The count is the length divided by 4, rounded down and never below 0. The step spreads the
// blocks from end to end over count - 1 gaps: 40 gives 10 blocks and 40 / 9, 8 gives 2 blocks and
// 8. A single block gets step 0, as it has no gap to divide by.
TEST_F(GameMainTest, ChainShapes) {
  struct Case {
    float d;
    int count;
    float step;
  };
  const Case cases[] = {{40, 10, 40.0f / 9}, {7, 1, 0}, {3.9f, 0, 0}, {8, 2, 8}, {0, 0, 0}, {-12, 0, 0}};
  for (const Case& c : cases) {
    const GameMain::ChainShape shape = GameMain::ChainOf(c.d, 4);
    EXPECT_EQ(shape.count, c.count) << c.d;
    EXPECT_FLOAT_EQ(shape.step, c.step) << c.d;
  }
}

class ChainTest : public RunFixture {
 protected:
  // A chain of `key` from 100 to 100 + d, in lane 1; the run's driver is started and the chain
  // note spawned, then its routine given a second.
  void lay(const char* start, const char* end, float d, bool bombs) {
    *notes = {note(start, 100, 1), note(end, 100 + d, 1)};
    GameMain& main = startRun();
    // Set after the start, because the driver picks its own value from the song list and the
    // new-player flag when it is created.
    main.CreateBoomLong = bombs;
    // A constant source gives the same answer however many draws the chain makes.
    main.SetRandom(std::make_unique<gameplay_testing::ConstantRandom>(0.2f));
    carAt(0);
    runFor(1.0);
  }
};

TEST_F(ChainTest, HeavyChainOfFortyHasTenBlocksAndBombsAtFourFiveAndSix) {
  lay("startLong", "endLong", 40, true);
  const auto blocks = spawned("heavy(Clone)");
  ASSERT_EQ(blocks.size(), 10u);
  for (size_t i = 0; i < blocks.size(); ++i) {
    const glm::vec3 p = blocks[i]->transform().position();
    // The first block stands on the start note and the tenth on the end note: 100 + 9 x 40 / 9 =
    // 140.
    EXPECT_NEAR(p.z, 100 + 40.0f / 9 * static_cast<float>(i), 1e-3f) << i;
    EXPECT_NEAR(p.x, -1, 1e-5f) << i;
    EXPECT_NEAR(p.y, 0.5f, 1e-5f) << i;
  }
  const auto bombs = spawned("bang(Clone)");
  // 3 < i < n - 3: blocks 4, 5 and 6 carry a bomb, each one step further on.
  ASSERT_EQ(bombs.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const glm::vec3 p = bombs[k]->transform().position();
    // Bomb k belongs to block 4 + k but stands at step 5 + k, so the first is at 100 + 5 x 40 / 9,
    // about 122.2.
    EXPECT_NEAR(p.z, 100 + 40.0f / 9 * static_cast<float>(5 + k), 1e-3f) << "bomb " << k;
    EXPECT_NEAR(p.x, 2, 1e-5f) << "chain lane 1 puts its bombs in lane 4";
    EXPECT_NEAR(p.y, 1, 1e-5f);
  }
}

TEST_F(ChainTest, WithoutLongBombsAHeavyChainCarriesNone) {
  lay("startLong", "endLong", 40, false);
  EXPECT_EQ(spawned("heavy(Clone)").size(), 10u);
  EXPECT_TRUE(spawned("bang(Clone)").empty());
}

TEST_F(ChainTest, ShortChains) {
  lay("startLightLong", "endLightLong", 7, true);
  const auto one = spawned("light(Clone)");
  ASSERT_EQ(one.size(), 1u) << "a chain of one block stands at its start";
  EXPECT_NEAR(one[0]->transform().position().z, 100, 1e-3f);
  EXPECT_NEAR(one[0]->transform().position().y, -0.47f, 1e-5f);
  EXPECT_TRUE(spawned("bang(Clone)").empty()) << "light chains never carry bombs";
}

TEST_F(ChainTest, UnderFourUnitsNoBlock) {
  lay("startLong", "endLong", 3.9f, true);
  EXPECT_TRUE(spawned("heavy(Clone)").empty());
  // The start note is used up even though it placed nothing, so a short chain cannot hold the
  // spawner.
  EXPECT_EQ(run->IdxObj, 1);
}

TEST_F(ChainTest, AStartWithoutItsEndPlacesNothing) {
  *notes = {note("startLong", 100, 1), note("light", 140, 1)};
  startRun();
  carAt(0);
  runFor(0.5);
  EXPECT_TRUE(spawned("heavy(Clone)").empty());
  // The light note was not swallowed as the chain's end. It spawns as a normal block on the next
  // report.
  carAt(0);
  EXPECT_EQ(spawned("light(Clone)").size(), 1u) << "the run goes on";
}

// Position 4 is the fifth song, the first one that allows long bombs, and a new player is refused
// them even there.
TEST_F(GameMainTest, LongBombsOnlyFromTheFifthListedSongForReturningPlayers) {
  music->musicItem = std::make_shared<MusicItem>();
  music->musicItem->musicId = "US005";
  music->SongIDs = {"US001", "US002", "US003", "US004", "US005"};
  struct Case {
    size_t position;
    bool newPlayer;
    bool bombs;
  };
  for (const Case c : {Case{3, false, false}, Case{4, false, true}, Case{4, true, false}, Case{0, false, false}}) {
    // Fills the list with ids that do not match, so the song is found at the tested position only.
    music->SongIDs.assign(5, "xx");
    music->SongIDs[c.position] = "US005";
    config->IsNewPlayer(c.newPlayer);
    engine::SceneObject& obj = world().createObject("GameMain");
    auto& main = obj.addComponent<GameMain>();
    // Both values are read before any frame runs, so they must be set while the component is being
    // added.
    EXPECT_EQ(main.clipInListIdx, static_cast<int>(c.position));
    EXPECT_EQ(main.CreateBoomLong, c.bombs) << c.position << " new " << c.newPlayer;
    obj.destroy();
    frame();
  }
}

TEST_F(GameMainTest, MovingBlocksStartMirroredAndMeetTheCarInTheirLane) {
  for (int lane : {0, 1, 2, 3, 4}) {
    *notes = {note("lrmove", 230, lane)};
    startRun();
    // Puts the note exactly at the spawn distance, 230 - 20 = 210.
    carAt(20);
    const auto blocks = spawned("lrmoveblock(Clone)");
    ASSERT_EQ(blocks.size(), 1u);
    engine::SceneObject* block = blocks[0];
    const float laneX = -2.0f + static_cast<float>(lane);
    auto* body = block->getComponentInChildren<LRMoveBlock>();
    // A block for the middle or right lanes moves left and one for the left lanes moves right.
    const float dir = laneX >= 0 ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(body->factor, dir) << lane;
    // The start is the lane's mirror image, shifted one BlockGapX against the direction of travel.
    // Lane 4 at x 2 starts at -2 + 0.54 = -1.46, and lane 0 at 1.46.
    EXPECT_NEAR(block->transform().position().x, -laneX - dir * 0.54f, 1e-4f) << lane;
    EXPECT_NEAR(body->roadNumHalfmin, -2.5f, 1e-5f);
    EXPECT_NEAR(body->roadNumHalfMax, 2.5f, 1e-5f);
    runFor(4.2);  // the car covers the 210 units in 4.2 s
    EXPECT_NEAR(block->transform().position().x, laneX, 0.3f) << "lane " << lane;
    // The block is pooled and the driver removed so that the next lane starts a fresh run with
    // just one moving block.
    body->IsPutPool();
    run->object().destroy();
    frame();
  }
}

// Side lanes map to the far side without a draw. The middle lane draws once: above 0.5 gives 5 and
// otherwise -1, both just outside lanes 0 to 4.
TEST_F(GameMainTest, SwingLaneMap) {
  struct Case {
    int lane;
    std::vector<float> draws;
    int mapped;
  };
  const Case cases[] = {{0, {}, 3}, {1, {}, 4}, {2, {0.51f}, 5}, {2, {0.5f}, -1}, {3, {}, 0}, {4, {}, 1}};
  for (const Case& c : cases) {
    ScriptedRandom random(c.draws, {});
    EXPECT_EQ(GameMain::SwingLane(c.lane, random), c.mapped) << c.lane;
    // Nothing left over means the middle lane really took its draw.
    EXPECT_EQ(random.valuesLeft(), 0u);
  }
}

// Side lanes map as they do for the hammer, but the middle lane goes to an outermost lane inside
// the road: below 0.5 gives 0, and 0.5 itself gives 4.
TEST_F(GameMainTest, LongBombLaneMap) {
  struct Case {
    int lane;
    std::vector<float> draws;
    int mapped;
  };
  const Case cases[] = {{0, {}, 3}, {1, {}, 4}, {2, {0.49f}, 0}, {2, {0.5f}, 4}, {3, {}, 0}, {4, {}, 1}};
  for (const Case& c : cases) {
    ScriptedRandom random(c.draws, {});
    EXPECT_EQ(GameMain::LongBombLane(c.lane, random), c.mapped) << c.lane;
    EXPECT_EQ(random.valuesLeft(), 0u);
  }
}

TEST_F(GameMainTest, SwingTakesTheLaneOfTheNoteSharingItsTime) {
  *notes = {note("bang", 100, 0, 1600), note("Swing", 100, 2, 1600), note("light", 100, 4, 1600)};
  startRun();
  // The script is empty because the mapping for lane 4 takes no draw.
  run->SetRandom(std::make_unique<ScriptedRandom>(std::vector<float>{}, std::vector<int>{}));
  carAt(0);  // the bomb
  carAt(0);  // the hammer: the light note in lane 4 maps to 1
  const auto swings = spawned("Swing(Clone)");
  ASSERT_EQ(swings.size(), 1u);
  auto* hammer = swings[0]->findInDescendants("锤子")->getComponent<SwingingBallTest>();
  ASSERT_NE(hammer, nullptr);
  EXPECT_TRUE(hammer->canswing);
  // The hammer starts behind its arrival phase by the part of a swing it makes before the car
  // comes: 0.3 x 4.2 = 1.26 turns, of which 0.26 is left after whole turns.
  EXPECT_NEAR(hammer->anim_time, SwingingBallTest::PhaseAtArrival(1) - std::fmod(0.3f * 4.2f, 1.0f), 1e-5f);

  *notes = {note("Swing", 100, 2, 1600), note("light", 100, 4, 1700)};
  run->IdxObj = 0;
  carAt(0);
  const auto both = spawned("Swing(Clone)");
  ASSERT_EQ(both.size(), 2u);
  // The first hammer is still standing, so the new one is the second in the list.
  auto* lone = both[1]->findInDescendants("锤子")->getComponent<SwingingBallTest>();
  EXPECT_NEAR(lone->anim_time, SwingingBallTest::PhaseAtArrival(3) - std::fmod(0.3f * 4.2f, 1.0f), 1e-5f)
      << "no note at its time: lane 3";
}

TEST_F(GameMainTest, JumpCoinsFollowTheArcAndDriftByLane) {
  scenes::game::registerCarTemplates(world());
  struct Case {
    int lane;
    float drift;  // x change per tenth of the jump
  };
  for (const Case c : {Case{2, 0}, Case{0, 0.1f}, Case{4, -0.1f}, Case{1, 0}}) {
    // Clears the coins of the previous lane, so the count of eight belongs to this lane alone. The
    // driver is started once and then rewound.
    for (size_t i = 0; i < blockParent->childCount(); ++i) blockParent->child(i)->destroy();
    frame();
    *notes = {note("Jump", 100, c.lane)};
    if (!run) startRun();
    run->IdxObj = 0;
    carAt(0);
    // The coins are laid over several frames, so the test runs some before counting.
    frame(12);
    const auto coins = spawned("coin(Clone)");
    ASSERT_EQ(coins.size(), 8u) << "lane " << c.lane;
    for (size_t k = 0; k < coins.size(); ++k) {
      // The eight coins sit at tenths 2 to 9 of the jump, leaving out the take-off and the
      // landing.
      const float f = static_cast<float>(k + 2) / 10;
      const glm::vec3 p = coins[k]->transform().position();
      // The arc covers 50 x 0.75 = 37.5 units, so the first coin is at 107.5 and the last at
      // 133.75.
      EXPECT_NEAR(p.z, 100 + 50 * 0.75f * f, 1e-3f) << c.lane << " coin " << k;
      // The drift adds up along the jump: in lane 0 the coins go from -2.4 + 0.2 to -2.4 + 0.9,
      // towards the middle. Lane 4 mirrors this, while lanes 1 and 2 keep their x.
      EXPECT_NEAR(p.x, run->roadX[c.lane] + c.drift * (static_cast<float>(k) + 2), 1e-4f) << c.lane << " coin " << k;
      EXPECT_NEAR(p.y, run->yCurve.evaluate(f) + 0.7f, 1e-4f);
    }
  }
}

// On a bend the sample's right turns with the road; the coins still rise and drift in world axes.
TEST_F(GameMainTest, JumpCoinsOnABendRiseAndDriftInWorldAxes) {
  scenes::game::registerCarTemplates(world());
  // The bent road has to be in place before the run starts, so that the driver works on it from
  // the beginning.
  config->spline_computer_level_use =
      std::make_shared<const engine::RoadSpline>(engine::RoadSpline{"bend", gameplay_testing::arcRoad(150, 80)});
  *notes = {note("Jump", 100, 0)};
  startRun();
  run->IdxObj = 0;
  carAt(0);
  frame(12);
  const auto coins = spawned("coin(Clone)");
  ASSERT_EQ(coins.size(), 8u);
  for (size_t k = 0; k < coins.size(); ++k) {
    const float f = static_cast<float>(k + 2) / 10;
    const engine::SplineSample s =
        SplineExtension::EvaluateByDistance(config->spline_computer_level_use->spline, 100 + 50 * 0.75f * f);
    // The offset is added to the sampled point as it is, without turning it by the sample's
    // rotation. Its drift term equals the 0.1 per tenth of the straight road when roadLenght is 6.
    const glm::vec3 want = s.position + glm::vec3(run->roadX[0] + f * run->roadLenght / 6, run->yCurve.evaluate(f) + 0.7f, 0);
    const glm::vec3 p = coins[k]->transform().position();
    EXPECT_NEAR(p.x, want.x, 1e-3f) << "coin " << k;
    EXPECT_NEAR(p.y, want.y, 1e-3f) << "coin " << k;
    EXPECT_NEAR(p.z, want.z, 1e-3f) << "coin " << k;
  }
}

TEST_F(GameMainTest, MusicStartsOneSecondAfterTheCar) {
  auto& sound = world().createObject("Sound").addComponent<SoundManager>();
  sound.Init();
  // Five seconds of silence at 8000 samples a second, long enough that the clip is still playing
  // when it is checked at 1.05 s.
  music->Nowclip(engine::AudioClip::create("US001", 8000, 1, std::vector<float>(8000 * 5, 0.0f)));
  startRun();
  run->StartFun();
  // 0.95 s and then 1.05 s bracket the one-second delay counted from StartFun.
  runFor(0.95);
  ASSERT_TRUE(sound._audioSource);
  EXPECT_FALSE(sound._audioSource->isPlaying());
  runFor(0.1);
  EXPECT_TRUE(sound._audioSource->isPlaying());
  EXPECT_EQ(sound._audioSource->clip(), music->Nowclip());
}

}  // namespace
