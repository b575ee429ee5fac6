/*
 * Tests the physics world on its own, without scene objects. Boxes are added and changed through
 * ids, and a change shows in the events of the next step. An overlapping pair that may interact
 * gives Enter once, then Stay on later steps, and Exit when the contact ends, be it by moving,
 * disabling, removal or a layer switch. The last test compares the pairs found in a crowded scene
 * with a plain check of every pair.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

namespace engine::physics {
namespace {

// Note the order of the two flags, trigger before kinematic; left out, they make a static solid
// box.
BoxCollider box(glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), bool trigger = false,
                bool kinematic = false) {
  BoxCollider c;
  c.pose.position = position;
  c.size = size;
  c.trigger = trigger;
  c.kinematic = kinematic;
  return c;
}

// Keeps the phases only, so one comparison checks both what was reported and that nothing else
// was.
std::vector<ContactPhase> phases(const std::vector<ContactEvent>& events) {
  std::vector<ContactPhase> out;
  for (const ContactEvent& e : events) out.push_back(e.phase);
  return out;
}

// A moving trigger (the car) and a static trigger (a block), the common case of a run.
struct CarAndBlock : ::testing::Test {
  PhysicsWorld world;
  // The car is 2 long and the block 1, so they touch when their centres are 1 + 0.5 = 1.5 apart:
  // from z = 8.5 to 11.5. The car is added first, which makes it side a of the pair.
  ColliderId car = world.add(box({0, 0, 0}, {1, 1, 2}, true, true));
  ColliderId block = world.add(box({0, 0, 10}, {1, 1, 1}, true, false));

  void driveTo(float z) { world.setPosition(car, {0, 0, z}); }
};

TEST_F(CarAndBlock, EnterFiresOnceThenStayThenExitThenEnterAgain) {
  EXPECT_TRUE(world.step().empty());
  driveTo(9.0f);
  ASSERT_EQ(world.step().size(), 1u);
  const ContactEvent enter = world.events()[0];
  EXPECT_EQ(enter.type, ContactType::Trigger);
  EXPECT_EQ(enter.phase, ContactPhase::Enter);
  EXPECT_EQ(enter.a, car);
  EXPECT_EQ(enter.b, block);

  driveTo(10.0f);
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Stay});
  // Nothing moved since the last step, and the contact must still be reported as Stay.
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Stay});
  driveTo(20.0f);
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Exit});
  EXPECT_TRUE(world.step().empty());
  driveTo(10.0f);
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Enter});
}

TEST_F(CarAndBlock, TouchingFacesCountAsOverlap) {
  driveTo(8.5f);  // car reaches z 9.5, the block starts at 9.5
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Enter});
  // The car now ends at 9.49, a hundredth short of the block.
  driveTo(8.49f);
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Exit});
}

TEST_F(CarAndBlock, ResizedBoxStartsAndStopsOverlapping) {
  // The car ends at 8, with 1.5 left to the block's face.
  driveTo(7.0f);
  EXPECT_TRUE(world.step().empty());
  // Half of 6 is 3, so the car now reaches 7 + 3 = 10.
  world.setBox(car, {0, 0, 0}, {1, 1, 6});  // a longer box reaches the block
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Enter});
  world.setBox(car, {0, 0, 0}, {1, 1, 2});
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Exit});
  // The centre moves to 7 + 2 = 9 and the box ends at 10 with its old length.
  world.setBox(car, {0, 0, 2}, {1, 1, 2});  // a shifted centre counts too
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Enter});
}

TEST_F(CarAndBlock, ScaleAndRotationOfThePoseApplyToCentreAndSize) {
  driveTo(7.0f);
  world.setBox(car, {0, 0, 1}, {1, 1, 2});
  EXPECT_TRUE(world.step().empty());  // reaches z 9
  // This is a copy, so the change below takes effect only once set hands it back.
  BoxCollider c = *world.get(car);
  c.pose.scale = {1, 1, 1.5f};  // centre 1.5, half length 1.5: reaches 10
  world.set(car, c);
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Enter});
  // Half a turn about y carries the offset centre to 7 - 1.5 = 5.5, so the box spans 4 to 7 and
  // has left the block.
  world.setRotation(car, glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));  // now faces back
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Exit});
}

TEST_F(CarAndBlock, DisablingOrRemovingEndsTheContactWithAnExit) {
  driveTo(10.0f);
  world.setUserData(block, 77);
  world.step();
  world.setEnabled(block, false);
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Exit});
  EXPECT_TRUE(world.step().empty());
  // The contact starts afresh with Enter; the earlier overlap is not resumed as Stay.
  world.setEnabled(block, true);
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Enter});

  EXPECT_TRUE(world.remove(block));
  // The pair's exit is reported by the step after the removal, when the block itself no longer
  // exists.
  ASSERT_EQ(world.step().size(), 1u);
  EXPECT_EQ(world.events()[0].phase, ContactPhase::Exit);
  EXPECT_EQ(world.events()[0].b, block);
  EXPECT_EQ(world.events()[0].userDataB, 77u);  // still known after removal
  EXPECT_TRUE(world.step().empty());
}

TEST_F(CarAndBlock, RemovedIdsAreNeverReusedAndUnknownIdsAreRefused) {
  driveTo(10.0f);
  world.step();
  world.remove(block);
  // Same place and size as the removed block; with a reused id the swap would look like one
  // contact going on.
  const ColliderId again = world.add(box({0, 0, 10}, {1, 1, 1}, true));
  EXPECT_NE(again, block);
  const std::vector<ContactEvent> events = world.step();
  ASSERT_EQ(events.size(), 2u);  // the old pair exits, the new one enters
  EXPECT_EQ(events[0].phase, ContactPhase::Exit);
  EXPECT_EQ(events[0].b, block);
  EXPECT_EQ(events[1].phase, ContactPhase::Enter);
  EXPECT_EQ(events[1].b, again);

  // Set up before the calls on the removed id, so that it records their log lines.
  log::Capture capture;
  EXPECT_FALSE(world.remove(block));
  EXPECT_FALSE(world.setPosition(block, {}));
  EXPECT_FALSE(world.get(block).has_value());
  EXPECT_TRUE(capture.contains("no collider", "physics"));
}

TEST_F(CarAndBlock, LayersThatDoNotInteractNeverReport) {
  world.setLayer(block, 15);
  world.layers().set(0, 15, false);
  driveTo(10.0f);
  EXPECT_TRUE(world.step().empty());
  // Set with the layers the other way round, which shows that a pair of layers has one switch
  // whatever the order.
  world.layers().set(15, 0, true);
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Enter});
  world.layers().set(0, 15, false);  // switching a layer pair off mid-contact exits it
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Exit});
}

TEST_F(CarAndBlock, BadLayerAndNonFinitePoseAreLoggedAndHarmless) {
  log::Capture capture;
  world.setLayer(block, 40);
  // The refused value leaves the layer as it was.
  EXPECT_EQ(world.get(block)->layer, 0);
  EXPECT_TRUE(capture.contains("outside 0..31"));
  // With this position the car takes part in no contact, and a later valid position brings it back
  // into use.
  world.setPosition(car, {0, 0, std::nanf("")});
  EXPECT_TRUE(world.step().empty());
  EXPECT_TRUE(capture.contains("non-finite"));
  driveTo(10.0f);
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Enter});
}

TEST(PhysicsWorld, RotatedBoxThatOnlyBoundingBoxesWouldReport) {
  PhysicsWorld world;
  const ColliderId cube = world.add(box({0, 0, 0}, glm::vec3(1.0f), true));
  // Turned by 45 degrees, the diamond reaches 0.707 from its centre along x and z, so its bounds
  // begin at 0.293, inside the cube's 0.5. Along the diagonal the centres are 1.414 apart, while
  // the boxes reach only 0.707 + 0.5 = 1.207.
  BoxCollider diamond = box({1.0f, 0, 1.0f}, glm::vec3(1.0f), true, true);
  diamond.pose.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  const ColliderId id = world.add(diamond);
  EXPECT_TRUE(world.step().empty());  // their world AABBs overlap, the boxes do not
  // The centres are now 1.202 apart on the diagonal, just under the 1.207 at which the boxes meet.
  world.setPosition(id, {0.85f, 0, 0.85f});  // corner of the cube now inside the diamond
  ASSERT_EQ(world.step().size(), 1u);
  // The cube is side a because it was added first; which box moves plays no part.
  EXPECT_EQ(world.events()[0].a, cube);
  EXPECT_EQ(world.events()[0].phase, ContactPhase::Enter);
}

// Two rules decide the rows: a pair reports only if at least one box is kinematic, and it is a
// Trigger contact if either box is a trigger, otherwise a Collision.
TEST(PhysicsWorld, PairTypesFollowTriggerAndKinematicFlags) {
  struct Case {
    bool triggerA, kinematicA, triggerB, kinematicB;
    std::optional<ContactType> expected;
  };
  const Case cases[] = {
      {true, true, false, false, ContactType::Trigger},     // the car's trigger box reaches a static wall
      {false, false, true, true, ContactType::Trigger},
      {true, true, true, false, ContactType::Trigger},      // the car reaches a block
      {false, true, false, false, ContactType::Collision},  // moving solid into a static one
      {false, true, false, true, ContactType::Collision},
      {true, false, true, false, std::nullopt},             // two static triggers (side-by-side blocks)
      {true, false, false, false, std::nullopt},
      {false, false, false, false, std::nullopt},           // two static solids
  };
  for (const Case& c : cases) {
    // Names the failing row by its flags.
    SCOPED_TRACE(testing::Message() << c.triggerA << c.kinematicA << c.triggerB << c.kinematicB);
    PhysicsWorld world;
    const ColliderId a = world.add(box({0, 0, 0}, glm::vec3(1.0f), c.triggerA, c.kinematicA));
    // Half a unit apart, so these unit boxes always overlap and only the flags decide the outcome.
    const ColliderId b = world.add(box({0.5f, 0, 0}, glm::vec3(1.0f), c.triggerB, c.kinematicB));
    const std::vector<ContactEvent> events = world.step();
    if (!c.expected) {
      EXPECT_TRUE(events.empty());
      continue;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (ContactEvent{*c.expected, ContactPhase::Enter, a, b, 0, 0}));
  }
}

TEST(PhysicsWorld, CollisionEnterStayExitAndTypeChange) {
  PhysicsWorld world;
  const ColliderId wall = world.add(box({0, 0, 5}, {10, 2, 1}));
  const ColliderId car = world.add(box({0, 0, 0}, {1, 1, 2}, false, true));
  world.step();
  // The car now spans 3 to 5 and the wall begins at 4.5.
  world.setPosition(car, {0, 0, 4});
  std::vector<ContactEvent> events = world.step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (ContactEvent{ContactType::Collision, ContactPhase::Enter, wall, car, 0, 0}));
  EXPECT_EQ(phases(world.step()), std::vector{ContactPhase::Stay});
  // A contact cannot change its type midway: the old one exits under its old type and a new one
  // enters.
  world.setTrigger(car, true);  // switched to a trigger while touching
  events = world.step();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, ContactType::Collision);
  EXPECT_EQ(events[0].phase, ContactPhase::Exit);
  EXPECT_EQ(events[1].type, ContactType::Trigger);
  EXPECT_EQ(events[1].phase, ContactPhase::Enter);
}

TEST(PhysicsWorld, EventsAreOrderedByPairWhateverTheInsertionOrder) {
  PhysicsWorld world;
  std::vector<ColliderId> ids;
  // The ids rise while z falls from 100 to 50, so events listed by place along z would come out in
  // the wrong order.
  for (int i = 0; i < 6; ++i) ids.push_back(world.add(box({0, 0, 100.0f - 10.0f * i}, glm::vec3(1.0f), true)));
  const ColliderId car = world.add(box({0, 0, 75}, {1, 1, 40}, true, true));
  const std::vector<ContactEvent> events = world.step();
  ASSERT_EQ(events.size(), 4u);  // the car spans z 55..95: blocks at 60, 70, 80, 90
  // Strictly less, so a pair reported twice fails as well.
  for (size_t i = 1; i < events.size(); ++i)
    EXPECT_LT(std::tie(events[i - 1].a, events[i - 1].b), std::tie(events[i].a, events[i].b));
  for (const ContactEvent& e : events) EXPECT_EQ(e.b, car);
}

// Every pair the sweep finds must be one the brute-force test finds, and the reverse.
TEST(PhysicsWorld, BroadPhaseMatchesBruteForceOnRandomBoxes) {
  // A fixed seed, so that a failing scene comes up again on the next run.
  std::mt19937 rng(20240601);
  std::uniform_real_distribution<float> along(0.0f, 500.0f);
  std::uniform_real_distribution<float> across(-6.0f, 6.0f);
  std::uniform_real_distribution<float> extent(0.2f, 6.0f);
  std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::bernoulli_distribution coin(0.5);

  PhysicsWorld world;
  // One pair of layers is switched off, so the comparison covers layer filtering too.
  world.layers().set(2, 3, false);
  std::vector<ColliderId> ids;
  const auto randomBox = [&] {
    BoxCollider c = box({across(rng), across(rng), along(rng)}, {extent(rng), extent(rng), extent(rng)},
                        coin(rng), coin(rng));
    c.center = {unit(rng), unit(rng), unit(rng)};
    // The small extra vector keeps the axis from having zero length, which could not be
    // normalized, should all three draws be zero.
    c.pose.rotation = glm::angleAxis(angle(rng), glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng)) +
                                                                glm::vec3(0.0f, 0.01f, 0.0f)));
    c.pose.scale = {1.0f + 0.5f * unit(rng), 1.0f, 1.0f - 0.5f * unit(rng)};
    c.layer = static_cast<int>(rng() % 4);
    // About one box in ten is disabled and must appear in no pair.
    c.enabled = rng() % 10 != 0;
    return c;
  };
  for (int i = 0; i < 2000; ++i) ids.push_back(world.add(randomBox()));

  for (int round = 0; round < 3; ++round) {
    // The step comes first, since the pairs read next have to reflect the boxes as they were last
    // changed.
    world.step();
    std::set<std::pair<ColliderId, ColliderId>> found;
    for (const auto& p : world.overlappingPairs()) found.emplace(p.a, p.b);

    std::set<std::pair<ColliderId, ColliderId>> expected;
    struct Known {
      ColliderId id;
      BoxCollider data;
      OrientedBox box;
    };
    std::vector<Known> boxes;
    for (ColliderId id : ids) {
      const BoxCollider c = *world.get(id);
      // Disabled boxes are left out here because the pair check below looks only at type and
      // overlap.
      if (!c.enabled) continue;
      boxes.push_back({id, c, OrientedBox::fromLocal(c.center, c.size, c.pose.position, c.pose.rotation, c.pose.scale)});
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Known& a = boxes[i];
        const Known& b = boxes[j];
        // pairType applies the flag and layer rules, and overlaps then tests the rotated boxes
        // exactly, with no bounding boxes in between.
        if (world.pairType(a.data, b.data) && overlaps(a.box, b.box))
          expected.emplace(std::min(a.id, b.id), std::max(a.id, b.id));
      }
    EXPECT_GT(expected.size(), 100u);  // the scene must actually exercise the sweep
    EXPECT_EQ(found, expected);

    // Move, remove and add some, then compare again.
    for (int k = 0; k < 200; ++k) world.setPosition(ids[rng() % ids.size()], {across(rng), across(rng), along(rng)});
    for (int k = 0; k < 50; ++k) {
      const size_t at = rng() % ids.size();
      world.remove(ids[at]);
      // The id must leave the list with its box: get gives nothing for a removed id, and the next
      // round dereferences its result.
      ids.erase(ids.begin() + static_cast<long>(at));
    }
    // As many as were removed, so each round compares 2000 boxes.
    for (int k = 0; k < 50; ++k) ids.push_back(world.add(randomBox()));
  }
}

}  // namespace
}  // namespace engine::physics
