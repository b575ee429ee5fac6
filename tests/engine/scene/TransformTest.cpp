// Transforms: the Euler convention, world/local conversions and re-parenting.
#include "support/WorldFixture.h"

#include "engine/math/Euler.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <functional>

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

// The read-back is compared as plain numbers, not modulo 360, so 359.9 where 0 is expected fails
// even though the rotation is nearly the same.
TEST_P(EulerConvention, AppliesZThenXThenYAndReadsBackIn0To360) {
  const EulerCase& c = GetParam();
  const glm::quat q = quatFromEuler(c.authored);
  EXPECT_TRUE(near(eulerFromQuat(q), c.readBack));
  // Worked for allAxes: the 60 degree roll leaves +z alone, the 30 degree pitch makes it (0, -0.5,
  // 0.866), and the 45 degree yaw spreads that 0.866 evenly over x and z as 0.6124.
  EXPECT_TRUE(near(q * glm::vec3(0, 0, 1), c.forward));
  // Reading back and applying again gives the same rotation.
  const glm::quat again = quatFromEuler(eulerFromQuat(q));
  // q and -q are the same rotation, so a dot product of -1 is as good as 1.
  EXPECT_NEAR(std::abs(glm::dot(q, again)), 1.0f, 1e-5f);
}

// In authoredFlat the pitch is -90, where y and z turn about the same axis and only their
// combination is fixed; the row pins the read-back to y = 0 and z = 180.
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
  // The right-hand factor of a quaternion product acts first, so this rolls and then pitches. The
  // right axis goes from (1, 0, 0) to (0, 1, 0) to (0, 0, 1); in the opposite order it would end
  // at (0, 1, 0).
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

  // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the yaw turns it to
  // (2, 0, 0), and the parent's position brings it to (12, 0, 0).
  EXPECT_TRUE(near(child.transform().position(), {12, 0, 0}));
  EXPECT_TRUE(near(child.transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(near(child.transform().right(), {0, 0, -1}));
  EXPECT_TRUE(near(child.transform().lossyScale(), {2, 2, 2}));

  // Moving the parent moves the child's cached world pose too.
  parent.transform().setLocalPosition({0, 5, 0});
  EXPECT_TRUE(near(child.transform().position(), {2, 5, 0}));

  // Setting a world position solves for the local one by undoing the parent: taking off (0, 5, 0)
  // leaves (0, 0, 4), undoing the yaw gives (-4, 0, 0), and halving gives (-2, 0, 0).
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

  // Keeping the world pose is the default, so the local position is worked out anew: (0, 0, 3)
  // less (5, 0, 0) is (-5, 0, 3).
  b.setParent(&a);
  EXPECT_TRUE(near(b.transform().position(), {0, 0, 3}));
  EXPECT_TRUE(near(b.transform().localPosition(), {-5, 0, 3}));
  EXPECT_TRUE(near(b.transform().eulerAngles(), {0, 0, 30}));

  // Here the local numbers stay and are read against the world, so the object jumps from (0, 0, 3)
  // to (-5, 0, 3).
  b.setParent(nullptr, /*keepWorldPose=*/false);
  EXPECT_TRUE(near(b.transform().position(), {-5, 0, 3}));
}

TEST_F(Transforms, LookAtTurnsForwardTowardsTheTarget) {
  SceneObject& camera = world.createObject("camera");
  camera.transform().setPosition({0, 10, -10});
  camera.transform().lookAt({0, 0, 0});
  EXPECT_TRUE(near(camera.transform().forward(), glm::normalize(glm::vec3(0, -1, 1))));
  // Forward alone leaves the roll open; this rules out a camera that faces the target upside down.
  EXPECT_GT(camera.transform().up().y, 0.0f);
  EXPECT_TRUE(near(camera.transform().eulerAngles(), {45, 0, 0}));
}

TEST_F(Transforms, WorldMatrixIsTheProductOfTranslateRotateScaleThroughParents) {
  SceneObject& parent = world.createObject("parent");
  parent.transform().setLocalPosition({3, -1, 7});
  parent.transform().setLocalEulerAngles({10, 20, 30});
  // Unequal scales above a rotated child produce shear, which no single position, rotation and
  // scale can express, so the matrices have to be multiplied as they are.
  parent.transform().setLocalScale({2, 0.5f, 3});
  SceneObject& child = world.createObject("child", &parent);
  child.transform().setLocalPosition({-4, 2, 0.25f});
  child.transform().setLocalEulerAngles({0, 75, -15});
  child.transform().setLocalScale({1.5f, 1, -1});

  const auto local = [](const Transform& t) {
    // Floating-point products may round differently when regrouped, so the exact comparisons below
    // depend on keeping these factors in this order.
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
  };
  // To the bit: culling, hit tests and the seeded runs read these values.
  const glm::mat4 parentMatrix = local(parent.transform());
  EXPECT_EQ(parent.transform().localToWorld(), parentMatrix);
  EXPECT_EQ(child.transform().localToWorld(), parentMatrix * local(child.transform()));
}

TEST_F(Transforms, WorldVersionStandsWhileNothingAboveChanges) {
  SceneObject& parent = world.createObject("parent");
  SceneObject& child = world.createObject("child", &parent);
  SceneObject& sibling = world.createObject("sibling", &parent);
  child.transform().setLocalPosition({1, 0, 0});
  const std::uint32_t version = child.transform().worldVersion();
  EXPECT_NE(version, 0u);
  // Reads, and changes beside or below it, leave its matrix as it was.
  child.transform().localToWorld();
  child.transform().rotation();
  sibling.transform().setLocalPosition({0, 5, 0});
  world.createObject("grandchild", &child).transform().setLocalScale({2, 2, 2});
  EXPECT_EQ(child.transform().worldVersion(), version);
  // The child's local values are untouched, yet its world matrix moves with the parent. Only a
  // different version is asked for, not a larger one.
  parent.transform().setLocalPosition({0, 0, 1});
  EXPECT_NE(child.transform().worldVersion(), version);
}

// The three-level chain root > mid > leaf, the leaf's world values read (some of them) before a
// change; afterwards they must equal a freshly built chain's with the same local poses.
struct Chain {
  SceneObject* root;
  SceneObject* mid;
  SceneObject* leaf;
};

// Names the world values read before the change, so that it meets a different mix of filled and
// unfilled caches from case to case.
enum class Warm { Matrix, Rotation, Both, MidRotationOnly };

struct CacheCase {
  const char* name;
  Warm warm;
  // Runs twice per case, so it must be valid to repeat: some changes add up, such as two 15 degree
  // turns, while others set the same value again.
  std::function<void(const Chain&)> change;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CacheCase; failures then show the case name in place of raw bytes.
void PrintTo(const CacheCase& c, std::ostream* out) { *out << c.name; }

// WorldFixture already brings in ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class TransformCaches : public testing_support::WorldFixture, public ::testing::WithParamInterface<CacheCase> {
 protected:
  Chain makeChain(const std::string& prefix) {
    Chain chain{&world.createObject(prefix + "root"), nullptr, nullptr};
    chain.mid = &world.createObject(prefix + "mid", chain.root);
    chain.leaf = &world.createObject(prefix + "leaf", chain.mid);
    return chain;
  }
  void copyPose(const SceneObject& from, SceneObject& to) {
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
  }
};

TEST_P(TransformCaches, FollowEveryChangeUpTheChain) {
  const CacheCase& c = GetParam();
  const Chain chain = makeChain("");
  chain.root->transform().setLocalPosition({1, 2, 3});
  chain.root->transform().setLocalEulerAngles({0, 30, 0});
  chain.mid->transform().setLocalPosition({0, 0, 5});
  chain.mid->transform().setLocalEulerAngles({20, 0, 0});
  chain.leaf->transform().setLocalPosition({2, 0, 0});
  const auto warm = [&] {
    // The results are thrown away; the reads matter only for filling the caches that the change
    // must then invalidate.
    if (c.warm == Warm::Matrix || c.warm == Warm::Both) chain.leaf->transform().localToWorld();
    if (c.warm == Warm::Rotation || c.warm == Warm::Both) chain.leaf->transform().rotation();
    if (c.warm == Warm::MidRotationOnly) chain.mid->transform().rotation();
  };
  warm();
  const std::uint32_t versionBefore = chain.leaf->transform().worldVersion();
  c.change(chain);
  EXPECT_NE(chain.leaf->transform().worldVersion(), versionBefore) << "a cache keyed on the version would go stale";
  // A second change after reading again: values cached in between must not survive it either.
  warm();
  // The version is not compared this time, since a change that sets an absolute value may alter
  // nothing on its second run.
  c.change(chain);

  const Chain fresh = makeChain("fresh");
  // leafReparented shortens the chain, so the fresh leaf must hang from the root too; otherwise
  // the same local poses would compose through one parent too many.
  if (chain.leaf->parent() == chain.root) fresh.leaf->setParent(fresh.root, /*keepWorldPose=*/false);
  copyPose(*chain.root, *fresh.root);
  copyPose(*chain.mid, *fresh.mid);
  copyPose(*chain.leaf, *fresh.leaf);
  // Copying a rotation normalizes it again, so the fresh values may differ in the last bit.
  for (int column = 0; column < 4; ++column) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(chain.leaf->transform().localToWorld()[column],
                                           fresh.leaf->transform().localToWorld()[column], 1e-5f)))
        << "column " << column;
  }
  EXPECT_TRUE(glm::all(glm::epsilonEqual(chain.leaf->transform().rotation(), fresh.leaf->transform().rotation(), 1e-6f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(chain.mid->transform().rotation(), fresh.mid->transform().rotation(), 1e-6f)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransformCaches,
    ::testing::Values(
        CacheCase{"rootMovesMatrixRead", Warm::Matrix,
                  [](const Chain& c) { c.root->transform().translate({1, 0, 0}, Space::World); }},
        CacheCase{"rootTurnsMatrixRead", Warm::Matrix,
                  [](const Chain& c) { c.root->transform().rotate({0, 15, 0}); }},
        CacheCase{"rootTurnsRotationRead", Warm::Rotation,
                  [](const Chain& c) { c.root->transform().rotate({0, 15, 0}); }},
        CacheCase{"rootTurnsMidRotationRead", Warm::MidRotationOnly,
                  [](const Chain& c) { c.root->transform().rotate({5, 0, 0}); }},
        CacheCase{"midScales", Warm::Both, [](const Chain& c) { c.mid->transform().setLocalScale({2, 1, 3}); }},
        CacheCase{"midTurnsInWorld", Warm::Both,
                  [](const Chain& c) { c.mid->transform().rotate({0, 0, 40}, Space::World); }},
        CacheCase{"leafTurns", Warm::Rotation, [](const Chain& c) { c.leaf->transform().rotate({0, 90, 0}); }},
        CacheCase{"leafSetsWorldPosition", Warm::Both,
                  [](const Chain& c) { c.leaf->transform().setPosition({-3, 1, 0}); }},
        CacheCase{"leafReparented", Warm::Both,
                  [](const Chain& c) { c.leaf->setParent(c.root, /*keepWorldPose=*/false); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
