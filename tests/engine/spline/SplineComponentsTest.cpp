// Splines in the scene: world/local paths, followers and generated road meshes.
#include "support/WorldFixture.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/spline/SplineMeshGenerator.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplinePathFollower.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

Spline straightRoad(float length) {
  std::vector<SplinePoint> points(2);
  points[1].position = {0, 0, length};
  return Spline(points, SplineType::Linear);
}

class SplineComponents : public testing_support::WorldFixture {
 protected:
  // Members are initialised in the order they are declared, so road must stay above path, which is
  // added to it.
  SceneObject& road = world.createObject("road");
  SplinePath& path = road.addComponent<SplinePath>(straightRoad(1000));
};

TEST_F(SplineComponents, LocalPathsFollowTheirObject) {
  path.space = SplinePath::PointSpace::Local;
  road.transform().setPosition({5, 0, 0});
  road.transform().setLocalEulerAngles({0, 90, 0});
  // Ten units along the path is (0, 0, 10) locally; the yaw turns that to (10, 0, 0) and the
  // object's position brings x to 15.
  const SplineSample s = path.evaluateByDistance(10);
  EXPECT_NEAR(s.position.x, 15.0f, 1e-3f);
  EXPECT_NEAR(s.forward.x, 1.0f, 1e-3f);
  // Projection returns a fraction of the path, not a distance: 10 of 1000 is 0.01.
  EXPECT_NEAR(path.project({15, 0, 0}), 0.01, 1e-3);
}

TEST_F(SplineComponents, FollowerMovesAtItsSpeedOnGameTime) {
  auto& car = world.createObject("car").addComponent<SplinePathFollower>();
  car.path = path;
  car.follower.setSpeed(50);
  car.offset = {2, 0, 0};
  car.setDistance(20);
  // The 60 frames add up to one second, so a speed of 50 takes the car from 20 to 70.
  frame(60);
  EXPECT_NEAR(car.distance(), 70.0, 1e-4);
  EXPECT_NEAR(car.transform().position().z, 70.0f, 1e-3f);
  EXPECT_NEAR(car.transform().position().x, 2.0f, 1e-3f);
  // With game time scaled to 0, further frames must add no distance.
  world.time().setTimeScale(0);
  frame(10);
  EXPECT_NEAR(car.distance(), 70.0, 1e-4);
}

TEST_F(SplineComponents, GeneratorFillsItsMeshRendererWithBothSlots) {
  SceneObject& meshObject = world.createObject("roadMesh");
  meshObject.transform().setPosition({0, 0, 100});
  auto& generator = meshObject.addComponent<SplineMeshGenerator>();
  generator.path = path;
  SplineMeshChannel channel;
  channel.profile = {{-3, 0}, {3, 0}};
  channel.count = 4;
  generator.builder.addChannel(channel);
  generator.builder.setClip({0.0, 0.5});
  ASSERT_TRUE(generator.rebuild());
  // The test never adds a MeshRenderer itself, so finding one shows that the generator supplies
  // it.
  const MeshRenderer* renderer = meshObject.getComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(renderer->materials.size(), 2u);
  const Bounds bounds = renderer->mesh->data().bounds;
  // World z 0..500, drawn from an object at z = 100.
  EXPECT_NEAR(bounds.min().z, -100.0f, 0.01f);
  EXPECT_NEAR(bounds.max().z, 400.0f, 0.01f);
  EXPECT_NEAR(bounds.size().x, 6.0f, 0.01f);
}

}  // namespace
}  // namespace engine
