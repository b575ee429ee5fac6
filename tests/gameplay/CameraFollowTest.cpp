// The camera follow as the Game scene sets it up: from the end of the car's start move the
// camera keeps the offset to the car it had then, steering does not swing it, and the finish
// leaves it where it is; the first quarter of the level has the frame rate judged.
#include "engine/physics/Collider.h"
#include "gameplay/CameraWith.h"
#include "gameplay/FpsManager.h"
#include "gameplay/ScreeVibration.h"
#include "gameplay/WinCheck.h"
#include "scenes/game/EffectTemplates.h"
#include "tests/gameplay/CarFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

class CameraFollowTest : public gameplay_testing::CarFixture {
 protected:
  CameraFollowTest() {
    world().registerScene("GameResult", [](engine::World&, engine::Scene&) {});
    camera = world().findObject("Main Camera");
    hub->role = role;
    scenes::game::addEffects(world(), *camera, *hub);
    follow = camera->getComponent<CameraWith>();
    frame();
  }
  [[nodiscard]] glm::vec3 gap() const { return role->transform().position() - camera->transform().position(); }

  engine::SceneObject* camera = nullptr;
  CameraWith* follow = nullptr;
};

TEST_F(CameraFollowTest, TheSceneHandsTheHubTheCameraShakeStillUntilAHit) {
  ASSERT_TRUE(hub->screeVibration);
  EXPECT_EQ(&hub->screeVibration->object(), camera);
  EXPECT_FALSE(hub->screeVibration->enabled());
  EXPECT_EQ(camera->parent(), nullptr);  // a scene root, moved only by its follow
}

TEST_F(CameraFollowTest, FollowsFromTheEndOfTheStartMoveKeepingItsOffset) {
  EXPECT_FALSE(follow->isGame);
  startCar();
  ASSERT_TRUE(follow->isGame);
  const glm::vec3 atStart = follow->offset;
  EXPECT_GT(atStart.z, 20);   // well behind the car
  EXPECT_LT(atStart.y, -5);   // and above it
  runFor(2);
  ASSERT_GT(carZ(), 100);
  EXPECT_LT(glm::length(gap() - atStart), 1e-3f);
  drag(60);  // the body steers; the camera stays on the road's line
  frame(5);
  ASSERT_GT(std::abs(bodyX()), 1);
  EXPECT_LT(glm::length(gap() - atStart), 1e-3f);
}

TEST_F(CameraFollowTest, TheFinishLeavesTheCameraWhereItIs) {
  startCar();
  runFor(0.5);
  engine::SceneObject* obj = world().instantiate("WinCheck", blockParent);
  ASSERT_NE(obj, nullptr);
  engine::Contact byCar;
  byCar.otherObject = role->tran_child;
  byCar.otherCollider = role->tran_child->getComponent<engine::Collider>();
  world().sendContact(*obj, engine::ContactPhase::TriggerEnter, byCar);
  EXPECT_FALSE(follow->isGame);
  const glm::vec3 stopped = camera->transform().position();
  frame(30);
  EXPECT_GT(role->transform().position().z, stopped.z + follow->offset.z + 1);  // the car rolls on
  EXPECT_EQ(camera->transform().position(), stopped);
}

}  // namespace

namespace {

TEST_F(CameraFollowTest, TheFirstQuarterOfTheLevelHasTheFrameRateJudgedOnce) {
  config->LowFpsUser(false);
  FpsManager* governor = FpsManager::Instance();
  ASSERT_NE(governor, nullptr);
  for (float f : {30.0f, 30.0f, 30.0f, 5.0f, 5.0f, 5.0f}) EventCenter::Dispatch(EventEnum::FpsCalculate, f);
  ASSERT_FALSE(config->LowFpsUser());  // slow only after the third second
  startCar();
  while (carZ() < music->Zlast * 0.25f - 5) frame();
  EXPECT_FALSE(config->LowFpsUser());
  runFor(0.2);
  EXPECT_TRUE(config->LowFpsUser());
  EXPECT_FALSE(governor->setlow);
}

}  // namespace
