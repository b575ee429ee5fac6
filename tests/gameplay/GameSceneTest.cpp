// The "Game" scene as the game builds it, on a straight road: once the car starts, the blocks
// in its lane are hit through the real contacts, a bomb in its lane costs a hit point, and the
// road machine presses its three middle lanes only.
#include "core/EventCenter.h"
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
  void loadGame() {
    world().registerScene("Game", [](engine::World& w, engine::Scene&) { scenes::game::buildGame(w); });
    ASSERT_TRUE(world().loadScene("Game"));
    playFor(2.0 / 60);
  }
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
  loadGame();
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

TEST_F(GameSceneTest, TheRoadMachinePressesTheMiddleLanesAndTheOuterOnesPass) {
  struct Case {
    float bodyX;
    bool held;
  };
  for (const Case c : {Case{-2, false}, Case{-1, true}, Case{0, true}, Case{1, true}, Case{2, false}}) {
    *notes = {note("DragMashion", 200)};
    loadGame();
    Role* car = Role::Instance();
    ASSERT_NE(car, nullptr);
    player->hp = 3;
    car->PlayerS();
    playFor(1.5);  // past the start camera move, then steer to the lane
    EventCenter::Dispatch(EventEnum::OnDragInput, c.bodyX / car->_axisSensitive);
    playFor(4.0);  // the machine, spawned at once, stands with its box on when the car arrives
    EXPECT_EQ(car->isColli, c.held) << "body at " << c.bodyX;
    EXPECT_EQ(player->hp, c.held ? 2 : 3) << "body at " << c.bodyX;
  }
}

}  // namespace
