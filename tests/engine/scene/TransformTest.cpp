// Transforms: the Euler convention, world/local conversions and re-parenting.
#include "support/WorldFixture.h"

#include "engine/math/Euler.h"

#include <glm/gtc/epsilon.hpp>

namespace engine {
namespace {

::testing::AssertionResult near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  if (glm::all(glm::epsilonEqual(actual, expected, tolerance))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct EulerCase {
  const char* name;
  glm::vec3 authored;
  glm::vec3 readBack;   // in [0, 360)
  glm::vec3 forward;    // where +z ends up
};

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerConvention, AppliesZThenXThenYAndReadsBackIn0To360) {
  const EulerCase& c = GetParam();
  const glm::quat q = quatFromEuler(c.authored);
  EXPECT_TRUE(near(eulerFromQuat(q), c.readBack));
  EXPECT_TRUE(near(q * glm::vec3(0, 0, 1), c.forward));
  // Reading back and applying again gives the same rotation.
  const glm::quat again = quatFromEuler(eulerFromQuat(q));
  EXPECT_NEAR(std::abs(glm::dot(q, again)), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EulerConvention,
    ::testing::Values(EulerCase{"identity", {0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
                      EulerCase{"yawRight", {0, 90, 0}, {0, 90, 0}, {1, 0, 0}},
                      EulerCase{"pitchDown", {90, 0, 0}, {90, 0, 0}, {0, -1, 0}},
                      EulerCase{"negativeWraps", {0, -90, 0}, {0, 270, 0}, {-1, 0, 0}},
                      EulerCase{"authoredFlat", {-90, 0, 180}, {270, 0, 180}, {0, 1, 0}},
                      EulerCase{"allAxes", {30, 45, 60}, {30, 45, 60}, {0.6124f, -0.5f, 0.6124f}},
                      EulerCase{"fullTurns", {0, 0, 720}, {0, 0, 0}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EulerConventionOrder, ZIsAppliedBeforeXBeforeY) {
  // Roll first, then pitch, then yaw: the right axis after (x=90, z=90) shows the order.
  const glm::quat q = quatFromEuler({90, 0, 90});
  const glm::quat manual = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  EXPECT_TRUE(near(q * glm::vec3(1, 0, 0), manual * glm::vec3(1, 0, 0)));
}

class Transforms : public testing_support::WorldFixture {};

TEST_F(Transforms, WorldValuesComposeThroughParents) {
  SceneObject& parent = world.createObject("parent");
  parent.transform().setLocalPosition({10, 0, 0});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  SceneObject& child = world.createObject("child", &parent);
  child.transform().setLocalPosition({0, 0, 1});

  EXPECT_TRUE(near(child.transform().position(), {12, 0, 0}));
  EXPECT_TRUE(near(child.transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(near(child.transform().right(), {0, 0, -1}));
  EXPECT_TRUE(near(child.transform().lossyScale(), {2, 2, 2}));

  // Moving the parent moves the child's cached world pose too.
  parent.transform().setLocalPosition({0, 5, 0});
  EXPECT_TRUE(near(child.transform().position(), {2, 5, 0}));

  child.transform().setPosition({0, 5, 4});
  EXPECT_TRUE(near(child.transform().localPosition(), {-2, 0, 0}));
  EXPECT_TRUE(near(child.transform().inverseTransformPoint({0, 5, 4}), {0, 0, 0}));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOneOnRequest) {
  SceneObject& a = world.createObject("a");
  a.transform().setLocalPosition({5, 0, 0});
  SceneObject& b = world.createObject("b");
  b.transform().setLocalPosition({0, 0, 3});
  b.transform().setLocalEulerAngles({0, 0, 30});

  b.setParent(&a);
  EXPECT_TRUE(near(b.transform().position(), {0, 0, 3}));
  EXPECT_TRUE(near(b.transform().localPosition(), {-5, 0, 3}));
  EXPECT_TRUE(near(b.transform().eulerAngles(), {0, 0, 30}));

  b.setParent(nullptr, /*keepWorldPose=*/false);
  EXPECT_TRUE(near(b.transform().position(), {-5, 0, 3}));
}

TEST_F(Transforms, LookAtTurnsForwardTowardsTheTarget) {
  SceneObject& camera = world.createObject("camera");
  camera.transform().setPosition({0, 10, -10});
  camera.transform().lookAt({0, 0, 0});
  EXPECT_TRUE(near(camera.transform().forward(), glm::normalize(glm::vec3(0, -1, 1))));
  EXPECT_GT(camera.transform().up().y, 0.0f);
  EXPECT_TRUE(near(camera.transform().eulerAngles(), {45, 0, 0}));
}

}  // namespace
}  // namespace engine
