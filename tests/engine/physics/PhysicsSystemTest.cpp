// Colliders on scene objects: events reach behaviours, follow transforms, and respect lifetimes.
#include "support/WorldFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes down each event with the other object's name, in order of arrival, so a test can compare
// the whole history and a stray event fails it too. Ends of solid collisions are not recorded.
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> seen;

 protected:
  void onTriggerEnter(const Contact& c) override { seen.push_back("enter:" + name(c)); }
  void onTriggerExit(const Contact& c) override { seen.push_back("exit:" + name(c)); }
  void onCollisionEnter(const Contact& c) override { seen.push_back("hit:" + name(c)); }

 private:
  // An exit can arrive when the other collider is disabled or destroyed; otherObject is then null
  // and there is no name to read.
  static std::string name(const Contact& c) { return c.otherObject ? c.otherObject->name() : "<gone>"; }
};

// A car with a body and a solid box, and a trigger block without a body at z = 10. Both boxes are
// 1 long, so they overlap while the car's z lies between 9 and 11.
class Physics : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // Puts the physics step into the frame loop; the tests never step it themselves, so without
    // this no event would arrive.
    loop.stages().physics = [this] { PhysicsSystem::of(world).step(); };
    car.addComponent<Rigidbody>();
    car.addComponent<Collider>(glm::vec3(0), glm::vec3(1));
    carLog = &car.addComponent<ContactLog>();
    block.transform().setPosition({0, 0, 10});
    block.addComponent<Collider>(glm::vec3(0), glm::vec3(1), /*trigger=*/true);
    blockLog = &block.addComponent<ContactLog>();
  }
  // Places the car directly, with no sweep through the space between, then runs one frame so that
  // one physics step sees the new position.
  void driveTo(float z) {
    car.transform().setPosition({0, 0, z});
    frame();
  }

  SceneObject& car = world.createObject("car");
  SceneObject& block = world.createObject("block");
  ContactLog* carLog = nullptr;
  ContactLog* blockLog = nullptr;
};

TEST_F(Physics, TriggerEntersOncePerOverlapAndAgainAfterLeaving) {
  driveTo(0);
  // From here the car's box spans 9 to 10 and the block's 9.5 to 10.5: an enter. At 10 they still
  // overlap and nothing new is logged, 20 gives the exit, and the return to 10 a second enter.
  driveTo(9.5f);
  driveTo(10.0f);
  driveTo(20.0f);
  driveTo(10.0f);
  EXPECT_THAT(carLog->seen, ElementsAre("enter:block", "exit:block", "enter:block"));
  EXPECT_THAT(blockLog->seen, ElementsAre("enter:car", "exit:car", "enter:car"));
}

TEST_F(Physics, ResizingAtRunTimeWidensTheHitArea) {
  driveTo(8.0f);
  EXPECT_THAT(carLog->seen, IsEmpty());
  // At z = 8 the car's box ended at 8.5, short of the block's face at 9.5; with length 4 it
  // reaches 10.
  car.getComponent<Collider>()->setSize({1, 1, 4});
  frame();
  EXPECT_THAT(carLog->seen, ElementsAre("enter:block"));
}

TEST_F(Physics, StaticBoxesNeverReportToEachOther) {
  SceneObject& coin = world.createObject("coin");
  // Lies exactly on the block, yet neither has a body, and the car at the origin is out of reach.
  coin.transform().setPosition({0, 0, 10});
  coin.addComponent<Collider>(glm::vec3(0), glm::vec3(1), true);
  frame(3);
  EXPECT_THAT(blockLog->seen, IsEmpty());
}

TEST_F(Physics, SolidBoxesReportCollisionsWithABody) {
  // The car's box is solid already, so now neither side is a trigger and the pair reports a
  // collision.
  block.getComponent<Collider>()->setTrigger(false);
  driveTo(10.0f);
  EXPECT_THAT(carLog->seen, ElementsAre("hit:block"));
}

TEST_F(Physics, DisabledOrDestroyedCollidersStopReporting) {
  driveTo(10.0f);
  block.getComponent<Collider>()->setEnabled(false);
  frame();
  EXPECT_THAT(carLog->seen, ElementsAre("enter:block", "exit:<gone>"));
  // Cleared so that the next check sees only what follows the re-enabling.
  carLog->seen.clear();
  block.getComponent<Collider>()->setEnabled(true);
  frame();
  EXPECT_THAT(carLog->seen, ElementsAre("enter:block"));
  block.destroy();
  // Two frames, so the check does not depend on the destroyed object being gone by the first
  // physics step.
  frame(2);
  EXPECT_THAT(carLog->seen, ElementsAre("enter:block", "exit:<gone>"));
}

TEST_F(Physics, ACollidersPlaceTakenInTheSameFrameReportsTheNewObject) {
  // A pool swaps one block for another under the car: the old box leaves, the new one enters.
  SceneObject& next = world.createObject("next");
  // Disabled until the swap, so that it cannot report early.
  next.addComponent<Collider>(glm::vec3(0), glm::vec3(1), /*trigger=*/true).setEnabled(false);
  driveTo(10.0f);
  carLog->seen.clear();
  // Both halves of the swap happen between two steps, so a single step has to report the exit and
  // then the enter.
  block.getComponent<Collider>()->setEnabled(false);
  next.transform().setPosition({0, 0, 10});
  next.getComponent<Collider>()->setEnabled(true);
  frame();
  EXPECT_THAT(carLog->seen, ElementsAre("exit:<gone>", "enter:next"));
  carLog->seen.clear();
  // Now both boxes lie under the car; the contact with next goes on silently and only the block is
  // new.
  block.getComponent<Collider>()->setEnabled(true);
  frame();
  EXPECT_THAT(carLog->seen, ElementsAre("enter:block"));
}

// The car stands at z = 8, clear of the block at 10, long enough for the physics to have its box;
// then one change up or at its chain must bring the box onto the block.
struct PoseChangeCase {
  const char* name;
  std::function<void(SceneObject& carRoot, SceneObject& car, SceneObject& elsewhere)> change;
};

// GoogleTest finds this by its name and argument types, and prints the case's name where it would
// otherwise dump raw bytes.
void PrintTo(const PoseChangeCase& c, std::ostream* out) { *out << c.name; }

class PoseChanges : public Physics, public ::testing::WithParamInterface<PoseChangeCase> {};

TEST_P(PoseChanges, ReachTheBoxTheStepAfter) {
  SceneObject& carRoot = world.createObject("carRoot");
  SceneObject& elsewhere = world.createObject("elsewhere");
  elsewhere.transform().setPosition({0, 0, 10});
  // carRoot stands at the origin, so the local z of 8 set next is also the world z.
  car.setParent(&carRoot, /*keepWorldPose=*/false);
  car.transform().setLocalPosition({0, 0, 8});
  frame(2);
  ASSERT_THAT(carLog->seen, IsEmpty());
  GetParam().change(carRoot, car, elsewhere);
  frame();
  EXPECT_THAT(carLog->seen, ElementsAre("enter:block"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PoseChanges,
    ::testing::Values(
        PoseChangeCase{"ownPosition", [](SceneObject&, SceneObject& car, SceneObject&) {
                         car.transform().setLocalPosition({0, 0, 10});
                       }},
        PoseChangeCase{"parentMoves", [](SceneObject& root, SceneObject&, SceneObject&) {
                         // The parent's 2 plus the car's local 8 puts the box at 10.
                         root.transform().setLocalPosition({0, 0, 2});
                       }},
        PoseChangeCase{"parentScales", [](SceneObject& root, SceneObject&, SceneObject&) {
                         // Scaling the parent moves the child as well: 8 * 1.2 = 9.6, and the box,
                         // now 1.2 long, reaches 10.2.
                         root.transform().setLocalScale({1, 1, 1.2f});
                       }},
        PoseChangeCase{"ownScale", [](SceneObject&, SceneObject& car, SceneObject&) {
                         // The centre stays at 8, but the half length grows to 1.5, so the box
                         // just touches the block's face at 9.5. Touching counts as overlap.
                         car.transform().setLocalScale({1, 1, 3});
                       }},
        PoseChangeCase{"reparentedKeepingLocalPose", [](SceneObject&, SceneObject& car, SceneObject& elsewhere) {
                         // Keeping the local pose would put the car at 10 + 8 = 18, so its local
                         // position is then set to zero, which lands it on the block.
                         car.setParent(&elsewhere, /*keepWorldPose=*/false);
                         car.transform().setLocalPosition({0, 0, 0});
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A box without a body rests on the trigger block, so nothing reports; then a change of the tree
// that leaves its pose where it is gives it a body (or takes it), and the step after must see it.
struct BodyChangeCase {
  const char* name;
  std::function<void(SceneObject& crateRoot, SceneObject& crate, SceneObject& car)> change;
  // What the crate's own log must hold after the change; empty for the case where the body is
  // added and taken away before a step can see it.
  std::vector<std::string> seen;
};

void PrintTo(const BodyChangeCase& c, std::ostream* out) { *out << c.name; }

class BodyChanges : public Physics, public ::testing::WithParamInterface<BodyChangeCase> {};

TEST_P(BodyChanges, ReachTheBoxWithoutAMove) {
  SceneObject& crateRoot = world.createObject("crateRoot");
  SceneObject& crate = world.createObject("crate", &crateRoot);
  // A world position; the car at the origin stays well away, so only the crate and the block can
  // meet.
  crate.transform().setPosition({0, 0, 10});
  crate.addComponent<Collider>(glm::vec3(0), glm::vec3(1));
  auto& crateLog = crate.addComponent<ContactLog>();
  frame(2);
  ASSERT_THAT(crateLog.seen, IsEmpty());
  GetParam().change(crateRoot, crate, car);
  frame();
  EXPECT_EQ(crateLog.seen, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BodyChanges,
    ::testing::Values(
        BodyChangeCase{"bodyAddedAbove",
                       [](SceneObject& root, SceneObject&, SceneObject&) { root.addComponent<Rigidbody>(); },
                       {"enter:block"}},
        BodyChangeCase{"bodyAddedOnIt",
                       [](SceneObject&, SceneObject& crate, SceneObject&) { crate.addComponent<Rigidbody>(); },
                       {"enter:block"}},
        BodyChangeCase{"movedUnderABodyKeepingItsPlace",
                       [](SceneObject&, SceneObject& crate, SceneObject& car) {
                         // The crate stays at z = 10 while the car stands at 0; all that changes
                         // is that a body is now above it.
                         crate.setParent(&car, /*keepWorldPose=*/true);
                       },
                       {"enter:block"}},
        BodyChangeCase{"parentMovedUnderABody",
                       [](SceneObject& root, SceneObject&, SceneObject& car) {
                         // The body ends up two levels above the crate, so looking only at the
                         // direct parent would miss it.
                         root.setParent(&car, /*keepWorldPose=*/true);
                       },
                       {"enter:block"}},
        BodyChangeCase{"bodyAddedAndTakenAgain",
                       [](SceneObject& root, SceneObject&, SceneObject&) { root.addComponent<Rigidbody>().destroy(); },
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
