// Buildings along the straight test road: the four buildings of a placement step and its
// 42 of advance, the ten-step lead kept ahead of the car, one step per report at most, the
// placement of a scripted pair (sides, heights, base stretch, size ranges), and the return
// to the pool 40 behind the car at a 2-second report.
#include "engine/math/Euler.h"
#include "gameplay/BuildPoolTool.h"
#include "gameplay/BuildingManager.h"
#include "scenes/game/TrackTemplates.h"
#include "tests/gameplay/RunFixture.h"
#include "tests/gameplay/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gameplay_testing {
namespace {

class BuildingManagerTest : public RunFixture {
 protected:
  BuildingManagerTest() { scenes::game::registerTrackTemplates(world()); }

  // The manager with its twelve first steps done (unless `firstFrame` is false).
  BuildingManager& makeManager(std::unique_ptr<RandomSource> random, bool firstFrame = true) {
    auto& manager = world().createObject("BuildingManager").addComponent<BuildingManager>();
    manager.buildPar = &world().createObject("buildPar");
    manager.SetRandom(std::move(random));
    if (firstFrame) frame();
    return manager;
  }

  void useRoad(engine::Spline road) {
    config->spline_computer_level_use = std::make_shared<const engine::RoadSpline>(engine::RoadSpline{"test", std::move(road)});
  }

  static std::vector<engine::SceneObject*> active(const BuildingManager& manager) {
    std::vector<engine::SceneObject*> found;
    const engine::SceneObject& parent = *manager.buildPar;
    for (size_t i = 0; i < parent.childCount(); ++i) {
      if (parent.child(i)->activeSelf()) found.push_back(parent.child(i));
    }
    return found;
  }

  static void roleLen(float len) { EventCenter::Dispatch(EventEnum::RoleLen, len); }
};

TEST_F(BuildingManagerTest, TwelveStepsOfFourBuildingsOnTheFirstFrame) {
  BuildingManager& manager = makeManager(std::make_unique<SeededRandom>(5), false);
  EXPECT_TRUE(active(manager).empty()) << "nothing before the first frame";
  frame();
  EXPECT_EQ(active(manager).size(), 48u);
  EXPECT_FLOAT_EQ(manager.len_create_next, 504);
  manager.CreateStep(manager.len_create_next);
  EXPECT_EQ(active(manager).size(), 52u);
  EXPECT_FLOAT_EQ(manager.len_create_next, 546);
}

TEST_F(BuildingManagerTest, OneStepPerReportOnlyWithinTenStepsOfTheNext) {
  BuildingManager& manager = makeManager(std::make_unique<SeededRandom>(6));
  struct Case {
    float carLen;
    float nextAfter;
  };
  // 504 - 84 is 420: not yet inside the lead. Far behind still makes one step per report.
  const Case cases[] = {{84, 504}, {84.5f, 546}, {84.5f, 546}, {126.5f, 588}, {2000, 630}, {2000, 672}};
  for (const Case& c : cases) {
    roleLen(c.carLen);
    EXPECT_FLOAT_EQ(manager.len_create_next, c.nextAfter) << "car at " << c.carLen;
  }
  EXPECT_EQ(active(manager).size(), 48u + 4 * 4);
}

TEST_F(BuildingManagerTest, AScriptedPairPerSide) {
  // Per side: h, c, then m (integers); v, k, then e, v2, k2 (values).
  auto random = std::make_unique<ScriptedRandom>(
      std::vector<float>{0.1f, 0.5f, 0.25f, 0.9f, 0.0f, /* right */ 0.7f, 1.0f, 0.5f, 0.2f, 0.5f},
      std::vector<int>{5, 12, -3, /* right */ -10, 19, 0});
  ScriptedRandom& script = *random;
  BuildingManager& manager = makeManager(std::move(random), false);
  manager.CreateStep(0);
  EXPECT_EQ(script.valuesLeft(), 0u);
  EXPECT_EQ(script.intsLeft(), 0u);
  EXPECT_EQ(script.asked, (std::vector<std::pair<int, int>>{{-10, 10}, {10, 20}, {-10, 10}, {-10, 10}, {10, 20}, {-10, 10}}));

  const std::vector<engine::SceneObject*> built = active(manager);
  ASSERT_EQ(built.size(), 4u);
  struct Expect {
    const char* name;
    glm::vec3 position;
    float k;
    bool lit;
    float baseZ;  // local z scale of child 0
  };
  // Left: lit at (-12, 5, 0) raised 5 above the road: base 5 + 25; the second 12 on, at
  // 16 + 0.25 * 6 out, below the road: no stretch. Right: unlit at 19 low; the second lit at
  // 23.8 + 0.5 * 5.2, exactly at road height: no stretch either.
  const Expect expects[] = {{"lightBuild(Clone)", {-12, 5, 0}, 1.0f, true, 30},
                            {"nolightBuild(Clone)", {-17.5f, -3, 12}, 0.8f, false, 1},
                            {"nolightBuild(Clone)", {19, -10, 0}, 1.2f, false, 1},
                            {"lightBuild(Clone)", {26.4f, 0, 12}, 1.0f, true, 1}};
  for (size_t i = 0; i < built.size(); ++i) {
    const Expect& e = expects[i];
    const engine::Transform& t = built[i]->transform();
    SCOPED_TRACE(i);
    EXPECT_EQ(built[i]->name(), e.name);
    EXPECT_NEAR(t.position().x, e.position.x, 1e-4f);
    EXPECT_NEAR(t.position().y, e.position.y, 1e-4f);
    EXPECT_NEAR(t.position().z, e.position.z, 1e-4f);
    const glm::vec3 base = e.lit ? manager.oldLightBuildScale : manager.oldnoLightBuildScale;
    EXPECT_NEAR(t.localScale().x, e.k * base.x, 1e-3f);
    EXPECT_NEAR(t.localScale().z, e.k * base.z, 1e-3f);
    EXPECT_NEAR(built[i]->child(0)->transform().localScale().z, e.baseZ, 1e-4f);
    // The road's own turn (none here) plus the models' (-90, 0, 180).
    EXPECT_GT(std::abs(glm::dot(t.localRotation(), engine::quatFromEuler({-90, 0, 180}))), 0.9999f);
    EXPECT_NE(built[i]->getComponent<BuildPoolTool>(), nullptr);
  }
}

TEST_F(BuildingManagerTest, SizesRangeWiderWhereTheRoadIsHigh) {
  struct Case {
    float roadHeight;
    float k;  // for a value of 0.5
  };
  // Below the manager's height + 4: 0.8..1.2; from there up: 0.8..2.
  const Case cases[] = {{0, 1.0f}, {3.9f, 1.0f}, {4, 1.4f}, {10, 1.4f}};
  for (const Case& c : cases) {
    useRoad(engine::Spline({at({0, c.roadHeight, 0}), at({0, c.roadHeight, 4000})}, engine::SplineType::Linear, false, 1));
    BuildingManager& manager = makeManager(std::make_unique<ConstantRandom>(0.5f), false);
    manager.CreateStep(0);
    const std::vector<engine::SceneObject*> built = active(manager);
    ASSERT_FALSE(built.empty());
    EXPECT_NEAR(built[0]->transform().localScale().y, c.k * manager.oldnoLightBuildScale.y, 1e-3f) << c.roadHeight;
    world().destroy(manager.object());
    world().destroy(*manager.buildPar);
    frame();
  }
}

TEST_F(BuildingManagerTest, ABuildingGoesBackToThePoolAtTheFirstReportMoreThanFortyPast) {
  BuildingManager& manager = makeManager(std::make_unique<ConstantRandom>(0.5f));
  engine::SceneObject* first = active(manager).front();
  const float z = first->transform().position().z;
  ASSERT_FLOAT_EQ(z, 0);
  EventCenter::Dispatch(EventEnum::ZChange, z + 100);  // frame reports do not count
  EventCenter::Dispatch(EventEnum::BuildZChange, z + 40);
  EXPECT_TRUE(first->activeSelf()) << "exactly 40 past stays";
  EventCenter::Dispatch(EventEnum::BuildZChange, z + 40.5f);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(first->getComponent<BuildPoolTool>()->isCount);
  const size_t pooled = pool->CountInPool("nolightBuild(Clone)");
  EXPECT_GE(pooled, 1u);

  // The next step takes pooled buildings first and counts them again.
  manager.CreateStep(manager.len_create_next);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(first->getComponent<BuildPoolTool>()->isCount);
  EXPECT_GT(first->transform().position().z, 500);
  EventCenter::Dispatch(EventEnum::BuildZChange, z + 40.5f);
  EXPECT_TRUE(first->activeSelf()) << "far ahead of the car again";
}

}  // namespace
}  // namespace gameplay_testing
