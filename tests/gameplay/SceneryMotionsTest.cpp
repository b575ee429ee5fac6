// Small scenery motions and the post-processing switch: a steady drift, a cube floating up on
// the build animation and back, bloom and filtering off in low quality and back after.
#include "core/EventCenter.h"
#include "gameplay/PostDataSet.h"
#include "gameplay/SceneryMotions.h"
#include "tests/support/CoreFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

class SceneryMotionsTest : public core_testing::CoreFixture {
 protected:
  // A cube resting at y 2 whose raise draw is `draw` (0..1).
  FloatCube& cube(float draw) {
    engine::World::BuildScope scope(world());  // creation waits for the draw to be set
    engine::SceneObject& obj = world().createObject("cube");
    obj.transform().setLocalPosition({0, 2, 0});
    auto& floating = obj.addComponent<FloatCube>();
    floating.random01 = [draw] { return draw; };
    return floating;
  }
};

TEST_F(SceneryMotionsTest, MovementDriftsByItsVectorPerSecond) {
  engine::SceneObject& cloud = world().createObject("cloud");
  cloud.transform().setPosition({1, 2, 3});
  cloud.addComponent<Movement>().movementVector = {0, 0, -6};
  runFor(0.5);
  EXPECT_LT(glm::length(cloud.transform().position() - glm::vec3(1, 2, 0)), 0.15f);
}

TEST_F(SceneryMotionsTest, AFloatCubeRaisesHalfToOneUnitAboveItsRest) {
  struct Case {
    float draw;
    float raised;
  };
  for (const Case c : {Case{0, 2.5f}, Case{0.5f, 2.75f}, Case{1, 3}}) {
    FloatCube& floating = cube(c.draw);
    EXPECT_FLOAT_EQ(floating.startY, 2);
    EXPECT_FLOAT_EQ(floating.floatY, c.raised) << c.draw;
  }
}

TEST_F(SceneryMotionsTest, TheBuildAnimationFloatsTheCubeUpAndBack) {
  FloatCube& floating = cube(1);
  EventCenter::Dispatch(EventEnum::OnBuildAnim);
  runFor(0.3);
  EXPECT_NEAR(floating.transform().localPosition().y, 3, 0.05f);
  runFor(0.35);
  EXPECT_FLOAT_EQ(floating.transform().localPosition().y, 2);
}

TEST_F(SceneryMotionsTest, LowPostProcessingDropsBloomAndFilteringAndHighRestoresThem) {
  engine::SceneObject& camera = world().createObject("Main Camera");
  MobilePostProcessing* post = nullptr;
  PostDataSet* holder = nullptr;
  {
    engine::World::BuildScope scope(world());  // the bloom is set before the holder reads it
    post = &camera.addComponent<MobilePostProcessing>();
    post->BloomDiffuse = 0.7f;
    holder = &camera.addComponent<PostDataSet>();
  }
  EXPECT_EQ(PostDataSet::Instance(), holder);
  EXPECT_FLOAT_EQ(holder->bloomdi, 0.7f);
  struct Case {
    bool low;
    float bloom;
    bool filtering;
  };
  for (const Case c : {Case{true, 0, false}, Case{false, 0.7f, true}, Case{true, 0, false}}) {
    holder->SetData(c.low);
    EXPECT_FLOAT_EQ(post->BloomDiffuse, c.bloom) << c.low;
    EXPECT_EQ(post->ImageFiltering, c.filtering) << c.low;
  }
}

}  // namespace
