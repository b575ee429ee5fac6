// The road machine, the hammer and the windmill.
#include "gameplay/Obstacles.h"
#include "gameplay/Role.h"
#include "tests/gameplay/RunFixture.h"
#include "tests/gameplay/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gameplay_testing::RunFixture;

// Runs the obstacles through the real spawning of a run, but hands them their contacts directly,
// so a hit does not depend on the car's box overlapping theirs.
class ObstaclesTest : public RunFixture {
 protected:
  Role& addCar(float z) {
    engine::SceneObject& car = world().createObject("Car");
    world().createObject("Body", &car);
    car.transform().setPosition({0, 0, z});
    return car.addComponent<Role>();
  }
  // One tagged box is made on the first touch and used again for the later ones, so repeated
  // touches come from the same object.
  void touch(engine::SceneObject& target, engine::ContactPhase phase = engine::ContactPhase::TriggerEnter) {
    if (!playerBox_) {
      playerBox_ = &world().createObject("PlayerBox");
      playerBox_->setTag("Player");
    }
    world().sendContact(target, phase, engine::Contact{nullptr, playerBox_, {}});
  }
  // The note must be in the list before the run starts. Moving the car to 100 brings the machine
  // at 200 into being, and as the newest block it is the last child. The returned press carries
  // the box and the script; its parent is the block that gets pooled.
  engine::SceneObject& machine() {
    notes->push_back(note("DragMashion", 200));
    if (!run) startRun();
    carAt(100);
    return *blockParent->child(blockParent->childCount() - 1)->findChild("press");
  }

 private:
  engine::SceneObject* playerBox_ = nullptr;
};

TEST_F(ObstaclesTest, MachineBoxIsOffInTheMiddleOfItsCycle) {
  struct Case {
    float cycle;
    bool on;
  };
  // The box is still on at 0.225 and on again from 0.7. The values 0.23 and 0.69 lie just inside
  // the gap.
  for (const Case c : {Case{0, true}, Case{0.225f, true}, Case{0.23f, false}, Case{0.69f, false}, Case{0.7f, true},
                       Case{1.5f, true}}) {
    EXPECT_EQ(Mashion::BoxOnAt(c.cycle), c.on) << c.cycle;
  }
  EXPECT_FLOAT_EQ(Mashion::VolumeAt(0), 1);
  EXPECT_NEAR(Mashion::VolumeAt(15), 0.5f, 1e-3f);
  EXPECT_NEAR(Mashion::VolumeAt(30), 0.0001f, 1e-3f);
  // At 30 the volume is still a trace above zero; only beyond that is it exactly 0.
  EXPECT_EQ(Mashion::VolumeAt(30.5f), 0);
}

TEST_F(ObstaclesTest, MachineCycleRunsEightSecondsAndSwitchesItsBox) {
  engine::SceneObject& press = machine();
  auto* m = press.getComponent<Mashion>();
  auto* box = press.getComponent<engine::Collider>();
  // One second moves the count by 0.25, so the wrap at 2 comes after eight seconds. The three runs
  // add up to 8.1 s, which leaves about 0.025.
  runFor(1.0);  // cycle 0.25: lifted
  EXPECT_NEAR(m->timeCount, 0.25f, 0.01f);
  EXPECT_FALSE(box->enabled());
  runFor(2.0);  // 0.75
  EXPECT_TRUE(box->enabled());
  runFor(5.1);  // past 2: wrapped
  EXPECT_LT(m->timeCount, 0.1f);
}

TEST_F(ObstaclesTest, MachineHoldsTheCarOncePerEnablingAndLetsGoWhenItLifts) {
  Role& car = addCar(195);
  engine::SceneObject& press = machine();
  player->hp = 3;
  touch(press);
  EXPECT_EQ(player->hp, 2);
  EXPECT_TRUE(car.isColli);
  // Lets go by hand while the box is still on, so the second touch shows whether the machine would
  // strike again.
  car.UnRoleToColli();
  touch(press);
  EXPECT_EQ(player->hp, 2) << "one hit per enabling";
  // Switching the object off and on is what arms it for another hit.
  press.setActive(false);
  press.setActive(true);
  touch(press);
  EXPECT_EQ(player->hp, 1);
  EXPECT_TRUE(car.isColli);
  runFor(1.0);  // the box goes off at 0.225 of the cycle
  EXPECT_FALSE(car.isColli);
}

TEST_F(ObstaclesTest, AMachineThatKillsReleasesTheCarAndIgnoresTheSkill) {
  Role& car = addCar(195);
  car.isSkill = true;
  engine::SceneObject& press = machine();
  player->hp = 1;
  touch(press);
  EXPECT_EQ(player->hp, 0);
  EXPECT_FALSE(car.isColli) << "a revive must not find the car held";
  EXPECT_EQ(car.player_die, 0);
  EXPECT_FALSE(press.parent()->activeSelf()) << "pooled";
}

TEST_F(ObstaclesTest, HammerPhaseByMappedLane) {
  struct Case {
    int lane;
    float phase;
  };
  // The phase moves by 0.05 per lane, in opposite directions on the two sides: 0.6 - 0.05 * lane
  // up to lane 2, and 0.05 * (lane - 2) from lane 3 on.
  for (const Case c : {Case{-1, 0.65f}, Case{0, 0.6f}, Case{2, 0.5f}, Case{3, 0.05f}, Case{4, 0.1f}, Case{5, 0.15f}}) {
    EXPECT_NEAR(SwingingBallTest::PhaseAtArrival(c.lane), c.phase, 1e-5f) << c.lane;
  }
}

TEST_F(ObstaclesTest, HammerReachesItsPhaseWhenTheCarArrives) {
  notes->push_back(note("Swing", 230));
  startRun();
  // Fixes the draw so that the hammer gets mapped lane 3, which the check below relies on. It has
  // to happen after startRun and before carAt brings the hammer into being.
  run->SetRandom(std::make_unique<gameplay_testing::ConstantRandom>(0.9f));
  carAt(20);
  engine::SceneObject* hammer = blockParent->child(blockParent->childCount() - 1)->findInDescendants("锤子");
  auto* swing = hammer->getComponent<SwingingBallTest>();
  // From 20 to 230 at 50 per second takes 210 / 50 = 4.2 s.
  runFor(4.2);
  // The added 10 keeps the value positive for a phase that starts below zero, since std::fmod
  // keeps the sign of its first argument.
  const float phase = std::fmod(swing->anim_time + 10.0f, 1.0f);
  EXPECT_NEAR(phase, std::fmod(SwingingBallTest::PhaseAtArrival(3) + 1.0f, 1.0f), 0.01f);
}

TEST_F(ObstaclesTest, HammerHitsEvenWithTheSkillAndIsPooled) {
  Role& car = addCar(0);
  car.isSkill = true;
  notes->push_back(note("Swing", 100));
  startRun();
  player->hp = 2;
  carAt(0);
  // The whole block is pooled, not just the hammer inside it, so the root is what the test
  // watches.
  engine::SceneObject& root = *blockParent->child(blockParent->childCount() - 1);
  touch(*root.findInDescendants("锤子"));
  EXPECT_EQ(player->hp, 1);
  EXPECT_FALSE(root.activeSelf());
}

// Unlike the machine and the hammer, the windmill respects the skill. The first touch costs
// nothing and leaves it standing, so the same mill can take the second.
TEST_F(ObstaclesTest, WindmillSparesTheSkill) {
  Role& car = addCar(0);
  player->hp = 2;
  engine::SceneObject& mill = world().createObject("windmill");
  mill.addComponent<TestWindMill>();
  car.isSkill = true;
  touch(mill, engine::ContactPhase::CollisionEnter);
  EXPECT_EQ(player->hp, 2);
  EXPECT_TRUE(mill.activeSelf());
  car.isSkill = false;
  touch(mill, engine::ContactPhase::CollisionEnter);
  EXPECT_EQ(player->hp, 1);
  EXPECT_FALSE(mill.activeSelf());
}

TEST_F(ObstaclesTest, MyRotateFollowsTheTimeScale) {
  engine::SceneObject& spinner = world().createObject("spinner");
  auto& rotate = spinner.addComponent<MyRotate>();
  rotate.rotateY = 2;
  frame(10);
  // 2 degrees a frame over ten frames. At time scale 0 ten more frames must add nothing.
  EXPECT_NEAR(spinner.transform().localEulerAngles().y, 20, 1e-3f);
  world().time().setTimeScale(0);
  frame(10);
  EXPECT_NEAR(spinner.transform().localEulerAngles().y, 20, 1e-3f);
  world().time().setTimeScale(1);
}

}  // namespace
