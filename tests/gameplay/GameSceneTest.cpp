// The "Game" scene as the game builds it, on a straight road: once the car starts, the blocks
// in its lane are hit through the real contacts, a bomb in its lane costs a hit point, and the
// road machine presses its three middle lanes only. On a bending built-in road, the moving
// blocks, the camera follow and the scenery keep up with the bends.
#include "core/EventCenter.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/spline/RoadSplineLoader.h"
#include "gameplay/CameraWith.h"
#include "gameplay/MapCreate.h"
#include "gameplay/Role.h"
#include "gameplay/SecondMapManager.h"
#include "gameplay/SplineExtension.h"
#include "scenes/game/GameSceneBuilder.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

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

// The camera follow, the scenery rings and the floors find the car by the name "Player".
TEST_F(GameSceneTest, TheCarIsTheObjectNamedPlayerThatTheSceneryFollows) {
  *notes = {note("light", 150)};
  loadGame();
  engine::SceneObject* named = world().findObject("Player");
  ASSERT_NE(named, nullptr);
  ASSERT_NE(Role::Instance(), nullptr);
  EXPECT_EQ(named, &Role::Instance()->object());
  const CameraWith* camera = world().findFirst<CameraWith>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->player.get(), named);
  playFor(1.5);  // the rings and floors look the car up at their first check
  for (const SceneryRing* ring : world().findAll<SceneryRing>()) EXPECT_EQ(ring->player.get(), named);
  for (const SecondMapManager* floors : world().findAll<SecondMapManager>()) EXPECT_EQ(floors->player.get(), named);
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

// A built-in road bends: the sample's right is no longer world x, which the moving blocks, the
// camera follow and the scenery must all cope with.
class BendingRoadGameTest : public GameSceneTest {
 protected:
  BendingRoadGameTest() {
    auto road = engine::loadRoadSpline(gameplay_testing::kGenerated / "Assets/_A/Road/road_coast.json");
    EXPECT_TRUE(road.has_value());
    if (road) config->spline_computer_level_use = std::make_shared<const engine::RoadSpline>(std::move(*road));
  }
  std::vector<engine::SceneObject*> active(std::string_view name) {
    std::vector<engine::SceneObject*> found;
    world().forEachObject([&](engine::SceneObject& o) {
      if (o.name() == name && o.activeInHierarchy()) found.push_back(&o);
    });
    return found;
  }
  engine::SplineSample centreAt(float len) const {
    return SplineExtension::EvaluateByDistance(config->spline_computer_level_use->spline, len);
  }
};

TEST_F(BendingRoadGameTest, MovingBlocksCameraAndSceneryFollowTheBends) {
  constexpr float kMoveLen = 600;
  const engine::SplineSample c = centreAt(kMoveLen);
  ASSERT_GT(std::fabs(c.right.x - 1.0f), 1e-3f) << "the road bends at the moving block";
  Rhythm moving = note("lrmove", kMoveLen, 1);
  const float laneX = moving.pos->position.x;
  *notes = {note("light", 300), moving, note("light", 900, 3)};
  loadGame();
  Role* car = Role::Instance();
  ASSERT_NE(car, nullptr);
  player->hp = 100;
  car->PlayerS();

  const engine::Camera* camera = engine::Camera::main(world());
  ASSERT_NE(camera, nullptr);
  const MapCreate* ring = world().findFirst<MapCreate>();
  const SecondMapManager* floors = world().findFirst<SecondMapManager>();
  const bool floorsAtStart = floors ? floors->isone : false;
  // The ring's front: the farthest segment spot (its index wraps round, so it proves nothing).
  const auto ringFront = [&] {
    float front = -1e9f;
    for (const glm::vec3& point : ring->creatPoints) front = std::max(front, point.z);
    return front;
  };
  ASSERT_NE(ring, nullptr);
  const float frontAtStart = ringFront();
  float minX = 1e9f, maxX = -1e9f;
  std::optional<float> xWhenReached;
  while (car->transform().position().z < 1000 && world().time().unscaledTime() < 40) {
    playFor(0.25);
    const glm::vec3 seen = camera->worldToViewportPoint(car->transform().position());
    ASSERT_GT(seen.z, 0.0f) << "the car is in front of the camera at z " << car->transform().position().z;
    ASSERT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1)
        << "the car is on screen at z " << car->transform().position().z << ": " << seen.x << ", " << seen.y;
    for (engine::SceneObject* block : active("lrmoveblock(Clone)")) {
      const float x = block->transform().position().x;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      if (!xWhenReached && car->transform().position().z >= block->transform().position().z - 1) xWhenReached = x;
    }
  }
  ASSERT_LT(minX, maxX) << "the moving block was spawned and moved";
  // It sweeps about the road's centre at its spot, within the road's width along world x.
  const float half = 2.5f * std::fabs(c.right.x);
  EXPECT_NEAR((minX + maxX) / 2, c.position.x, 0.6f);
  EXPECT_GE(minX, c.position.x - half - 0.2f);
  EXPECT_LE(maxX, c.position.x + half + 0.2f);
  ASSERT_TRUE(xWhenReached.has_value());
  EXPECT_NEAR(*xWhenReached, laneX, 0.6f) << "it meets its lane as the car arrives";

  EXPECT_GT(ringFront(), frontAtStart + 100) << "the scenery ring moved segments ahead";
  ASSERT_NE(floors, nullptr);
  EXPECT_NE(floors->isone, floorsAtStart) << "the floors leapfrogged";
}

}  // namespace
