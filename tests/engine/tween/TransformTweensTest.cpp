/*
 * Checks the tween shortcuts for transforms: moves, scales, rotations, shakes, punches and paths.
 * Most tests start a shortcut on a child under a shifted and scaled parent, advance the clock, and
 * compare the transform with its target or its starting state. The parent makes world and local
 * values differ, so mixing up the two would show. Local positions and scales are compared exactly,
 * while world values and rotations get a small tolerance because they pass through matrix or
 * quaternion arithmetic.
 */
#include "TweenFixture.h"

#include "engine/math/Euler.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <functional>

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::Transform;
using engine::Tween;
using tween_test::TweenFixture;
namespace tween = engine::tween;

// The transform normalises what it is given, which may move the last bit.
void expectSameRotation(const glm::quat& got, const glm::quat& expected) {
  // Compares component by component, so a quaternion and its negative count as different here
  // although they describe the same rotation.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-6f) << "component " << i;
}

class TransformTweens : public TweenFixture {
 protected:
  void SetUp() override {
    parent.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    parent.transform().setLocalScale(glm::vec3(2.0f));
    // With the parent at x = 10 and a scale of 2, the child's local (1, 2, 3) is (12, 4, 6) in the
    // world.
    child.setParent(&parent, false);
    child.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
  }

  Transform& t() { return child.transform(); }

  // The base fixture is constructed first, so its world already exists when these references are
  // bound.
  engine::SceneObject& parent = world.createObject("parent");
  engine::SceneObject& child = world.createObject("child");
};

TEST_F(TransformTweens, EveryShortcutEndsExactlyOnItsTarget) {
  // One row per shortcut: make starts the tween, read fetches the value it drives, and expected is
  // where it must end. Rows that move or scale one axis also list the untouched axes, so a
  // shortcut that disturbs them fails.
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> make;
    std::function<glm::vec3(Transform&)> read;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {"move", [](Transform& x) { return tween::move(x, {20.3f, -1.1f, 0.7f}, 0.3f); },
       [](Transform& x) { return x.position(); }, {20.3f, -1.1f, 0.7f}},
      {"localMove", [](Transform& x) { return tween::localMove(x, {0.3f, 0.1f, -0.7f}, 0.3f); },
       [](Transform& x) { return x.localPosition(); }, {0.3f, 0.1f, -0.7f}},
      {"moveX", [](Transform& x) { return tween::moveX(x, 15.5f, 0.3f); },
       [](Transform& x) { return glm::vec3(x.position().x, x.localPosition().y, x.localPosition().z); },
       {15.5f, 2.0f, 3.0f}},
      {"localMoveY", [](Transform& x) { return tween::localMoveY(x, -4.25f, 0.3f); },
       [](Transform& x) { return x.localPosition(); }, {1.0f, -4.25f, 3.0f}},
      {"localMoveZ relative", [](Transform& x) { return tween::localMoveZ(x, 0.5f, 0.3f).relative(); },
       [](Transform& x) { return x.localPosition(); }, {1.0f, 2.0f, 3.5f}},
      {"scale", [](Transform& x) { return tween::scale(x, 1.7f, 0.3f).ease(Ease::OutBack); },
       [](Transform& x) { return x.localScale(); }, glm::vec3(1.7f)},
      {"scaleY", [](Transform& x) { return tween::scaleY(x, 0.0f, 0.3f); },
       [](Transform& x) { return x.localScale(); }, {1.0f, 0.0f, 1.0f}},
      {"scale vec", [](Transform& x) { return tween::scale(x, glm::vec3(1.38f, 2.0f, 1.0f), 0.3f); },
       [](Transform& x) { return x.localScale(); }, {1.38f, 2.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from the same state. The previous row's tween has finished by now, as five
    // frames and 0.3 s exceed its 0.3 s length.
    t().setLocalPosition({1.0f, 2.0f, 3.0f});
    t().setLocalScale(glm::vec3(1.0f));
    // The returned handle is dropped on purpose; the tween goes on playing without it.
    c.make(t());
    frame(5);
    // After five frames the value must still be on its way, which rules out a shortcut that jumps
    // straight to its target.
    EXPECT_NE(c.read(t()), c.expected);
    runFor(0.3);
    const glm::vec3 got = c.read(t());
    // World values go through the parent's matrix; local ones are set exactly.
    if (std::string(c.name).starts_with("move")) {
      EXPECT_NEAR(glm::distance(got, c.expected), 0.0f, 1e-5f);
    } else {
      EXPECT_EQ(got, c.expected);
    }
  }
}

TEST_F(TransformTweens, RotationsToEulerAnglesAndQuaternions) {
  tween::localRotate(t(), glm::vec3(-90.0f, 0.0f, 180.0f), 0.5f);
  runFor(0.5);
  expectSameRotation(t().localRotation(), engine::quatFromEuler({-90.0f, 0.0f, 180.0f}));

  tween::rotate(parent.transform(), glm::vec3(0.0f, 90.0f, 0.0f), 0.5f);
  // The parent turns during the same half second, so the child's local rotation has to make up for
  // wherever the parent ends up.
  tween::rotate(t(), engine::quatFromEuler({0.0f, 0.0f, 30.0f}), 0.5f);
  runFor(0.5);
  const glm::quat world = t().rotation();
  const glm::quat expected = engine::quatFromEuler({0.0f, 0.0f, 30.0f});
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(world, expected)), 1.0f, 1e-5f);

  // Relative: a quarter turn on top of wherever it was.
  t().setLocalRotation(engine::quatFromEuler({0.0f, 0.0f, 45.0f}));
  tween::localRotate(t(), glm::vec3(0.0f, 0.0f, 90.0f), 0.5f).relative();
  runFor(0.5);
  // 45 + 90 = 135 degrees about z.
  EXPECT_NEAR(engine::eulerFromQuat(t().localRotation()).z, 135.0f, 1e-3f);
}

TEST_F(TransformTweens, ShakesComeBackToExactlyWhereTheyStarted) {
  t().setLocalRotation(engine::quatFromEuler({0.0f, 30.0f, 0.0f}));
  const glm::vec3 position = t().localPosition();
  const glm::quat rotation = t().localRotation();
  const glm::vec3 scale = t().localScale();
  // The three shakes drive different properties and have different lengths, so they overlap
  // without touching each other's values and end at different times.
  tween::shakePosition(t(), 0.5f, 1.0f);
  tween::shakeRotation(t(), 0.6f, glm::vec3(0.0f, 0.0f, 10.0f));
  tween::shakeScale(t(), 0.4f, 0.15f, {.vibrato = 2.0f, .randomness = 20.0f, .fadeOut = true});
  float furthest = 0.0f;
  for (int i = 0; i < 20; ++i) {
    frame();
    furthest = std::max(furthest, glm::distance(t().localPosition(), position));
  }
  EXPECT_GT(furthest, 0.2f);
  // With strength 1 on each axis no component moves more than 1, so the distance is at most the
  // square root of 3.
  EXPECT_LE(furthest, std::sqrt(3.0f) + 1e-4f);
  runFor(0.6);
  EXPECT_EQ(t().localPosition(), position);
  expectSameRotation(t().localRotation(), rotation);
  EXPECT_EQ(t().localScale(), scale);
}

TEST_F(TransformTweens, AShakeAlongOneAxisMovesOnlyThatAxisAndFadesOut) {
  const glm::vec3 start = t().localPosition();
  tween::shakePosition(t(), 1.0f, glm::vec3(0.0f, 1.0f, 0.0f), {.vibrato = 10.0f, .randomness = 90.0f});
  float early = 0.0f, late = 0.0f;
  // Splits the shake's one second into the first 20 frames and the remaining 40, and keeps the
  // largest y offset of each part.
  for (int i = 0; i < 60; ++i) {
    frame();
    const glm::vec3 p = t().localPosition();
    // Zero strength must leave an axis exactly as it was on every frame, not just at the end.
    EXPECT_EQ(p.x, start.x);
    EXPECT_EQ(p.z, start.z);
    (i < 20 ? early : late) = std::max(i < 20 ? early : late, std::abs(p.y - start.y));
  }
  EXPECT_GT(early, 0.5f);  // the swings span the whole strength at first...
  EXPECT_LT(late, early);  // ...and shrink
  EXPECT_EQ(t().localPosition(), start);
}

TEST_F(TransformTweens, ShakesAreTheSameForTheSameSeed) {
  auto record = [this](uint64_t seed) {
    // Seeding must come before the shake is made, and the position is reset so that the recordings
    // can be compared sample by sample. The 30 frames cover the full 0.5 s, so no earlier shake is
    // still running when the next recording starts.
    tweens().setRandomSeed(seed);
    t().setLocalPosition(glm::vec3(0.0f));
    tween::shakePosition(t(), 0.5f, 1.0f);
    std::vector<glm::vec3> samples;
    for (int i = 0; i < 30; ++i) {
      frame();
      samples.push_back(t().localPosition());
    }
    return samples;
  };
  const auto first = record(7);
  EXPECT_EQ(record(7), first);
  // A different seed has to change the motion, otherwise the equality above would prove nothing
  // about the seed.
  EXPECT_NE(record(8), first);
}

TEST_F(TransformTweens, PunchesSwingOutAndSettleExactlyBack) {
  const glm::vec3 scale = t().localScale();
  tween::punchScale(t(), glm::vec3(0.5f), 0.5f, {.vibrato = 10.0f, .elasticity = 0.0f});
  float highest = 0.0f, lowest = 10.0f;
  // Stops one frame short of the 30 that make up 0.5 s, so the frame after the loop is the one
  // that lands on the exact start scale.
  for (int i = 0; i < 29; ++i) {
    frame();
    highest = std::max(highest, t().localScale().x);
    lowest = std::min(lowest, t().localScale().x);
  }
  // The punch adds up to 0.5 to a scale of 1. The peak is damped and sampled per frame, so the
  // test settles for 1.35.
  EXPECT_GT(highest, 1.35f);
  EXPECT_GE(lowest, 1.0f);  // no elasticity: never past the start
  frame();
  EXPECT_EQ(t().localScale(), scale);

  const glm::vec3 position = t().localPosition();
  tween::punchPosition(t(), glm::vec3(0.0f, 1.0f, 0.0f), 0.5f);
  float below = 0.0f;
  for (int i = 0; i < 30; ++i) {
    frame();
    below = std::min(below, t().localPosition().y - position.y);
  }
  EXPECT_LT(below, -0.1f);  // full elasticity swings back past the start
  EXPECT_EQ(t().localPosition(), position);

  const glm::quat rotation = t().localRotation();
  // Two loops of 0.3 s, the second played backwards, must also come back to the starting rotation.
  tween::punchRotation(t(), glm::vec3(0.0f, 0.0f, 20.0f), 0.3f).loops(2, LoopMode::Yoyo);
  runFor(0.6);
  expectSameRotation(t().localRotation(), rotation);
}

TEST_F(TransformTweens, PathsRunThroughTheirPointsAtConstantSpeed) {
  auto& car = world.createObject("car");
  car.transform().setPosition({0.0f, 0.0f, 0.0f});
  // 30 units in 3 s: 10 units per second on every leg.
  tween::path(car.transform(), {{0.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 0.0f}}, 3.0f,
              {.orient = true});
  runFor(0.5);
  EXPECT_NEAR(glm::distance(car.transform().position(), glm::vec3(0.0f, 0.0f, 5.0f)), 0.0f, 1e-3f);
  // With orient set, forward follows the direction of travel, which is +z on the first leg.
  EXPECT_NEAR(glm::dot(car.transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
  runFor(0.5);
  EXPECT_NEAR(glm::distance(car.transform().position(), glm::vec3(0.0f, 0.0f, 10.0f)), 0.0f, 1e-3f);
  runFor(0.5);
  // 1.5 s at 10 units per second is 15 units: the first leg and half of the second.
  EXPECT_NEAR(glm::distance(car.transform().position(), glm::vec3(5.0f, 0.0f, 10.0f)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(car.transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
  runFor(1.0);
  EXPECT_NEAR(glm::distance(car.transform().position(), glm::vec3(10.0f, 0.0f, 5.0f)), 0.0f, 1e-3f);
  runFor(0.5);
  EXPECT_NEAR(glm::distance(car.transform().position(), glm::vec3(10.0f, 0.0f, 0.0f)), 0.0f, 1e-6f);
  // At the end the car still faces along the last leg, towards -z.
  EXPECT_NEAR(glm::dot(car.transform().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
}

TEST_F(TransformTweens, LocalPathsAndIncrementalLoops) {
  t().setLocalPosition({0.0f, 0.0f, 0.0f});
  // The points are read in the parent's space, so its offset and scale do not enter. Incremental
  // looping starts the second run where the first one ended: (1, 1, 0) plus the path's (1, 1, 0)
  // gives (2, 2, 0).
  tween::path(t(), {{1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}, 0.5f, {.local = true}).loops(2, LoopMode::Incremental);
  runFor(0.5);
  EXPECT_EQ(t().localPosition(), glm::vec3(1.0f, 1.0f, 0.0f));
  runFor(0.5);
  EXPECT_EQ(t().localPosition(), glm::vec3(2.0f, 2.0f, 0.0f));
}

TEST_F(TransformTweens, DestroyingTheObjectKillsItsShortcuts) {
  auto& doomed = world.createObject("doomed");
  // The handles are kept so that the test can still ask about the tweens after their object is
  // gone. Both would run for 1 s, far longer than the six frames played here, so it must be the
  // destruction that ends them.
  Tween move = tween::move(doomed.transform(), {5, 5, 5}, 1.0f);
  Tween shake = tween::shakePosition(doomed.transform(), 1.0f, 1.0f);
  frame(3);
  doomed.destroy();
  frame(3);
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(shake.isActive());
}

}  // namespace
