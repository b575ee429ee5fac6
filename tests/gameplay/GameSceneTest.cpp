// The "Game" scene as the game builds it, on a straight road: once the car starts, the blocks
// in its lane are hit through the real contacts and a bomb in its lane costs a hit point.
#include "engine/physics/PhysicsSystem.h"
#include "gameplay/Role.h"
#include "scenes/game/GameSceneBuilder.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

namespace {

using gameplay_testing::RunFixture;

class GameSceneTest : public RunFixture {
 protected:
  // Frames with the physics stage first, as the application runs them.
  void playFor(double seconds) {
    const double end = world().time().unscaledTime() + seconds - 1e-9;
    while (world().time().unscaledTime() < end) {
      engine::PhysicsSystem::of(world()).step();
      frame();
    }
  }
};

TEST_F(GameSceneTest, TheCarHitsTheBlocksInItsLaneAndABombCostsAHeart) {
  *notes = {note("light", 150), note("heavy", 200), note("light", 230, 4), note("bang", 260), note("light", 300)};
  world().registerScene("Game", [](engine::World& w, engine::Scene&) { scenes::game::buildGame(w); });
  ASSERT_TRUE(world().loadScene("Game"));
  playFor(2.0 / 60);
  Role* car = Role::Instance();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(scores->hitMax, 1 + 2 + 1 + 1);
  player->hp = 3;  // so the bomb does not end the run
  const int heartsAtStart = player->hp;
  car->PlayerS();
  playFor(8.0);  // 1 s of camera move, then 50 units a second
  EXPECT_GT(car->transform().position().z, 300.0f);
  EXPECT_EQ(scores->hit, 4) << "both lane-2 lights and both heavy halves; lane 4 is missed";
  EXPECT_EQ(scores->score, 26 + 27 + 28 + 26) << "the miss in lane 4 breaks the combo before the last light";
  EXPECT_EQ(scores->comboMax, 3);
  EXPECT_EQ(player->hp, heartsAtStart - 1);
}

}  // namespace
