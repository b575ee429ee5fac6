// Blocks and bombs on a straight road: hit scoring, misses, heavy halves, bombs with and
// without the skill, and the bomb death that clears the road ahead.
#include "gameplay/BlockCollision.h"
#include "gameplay/Blocks.h"
#include "gameplay/Bombs.h"
#include "gameplay/Role.h"
#include "platform/EnumDotData.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gameplay_testing::RunFixture;

class BlocksTest : public RunFixture {
 protected:
  // One spawned object of `key` at `len` in `lane`.
  engine::SceneObject& spawnOne(const char* key, float len, int lane = 2) {
    // The note goes in before the run starts, so the first call starts a run that already holds
    // it; later calls add to the running one. Standing the car 100 short of the note brings the
    // object out. The parent's last child is taken as the result, so the new object has to be the
    // last one there.
    notes->push_back(note(key, len, lane));
    if (!run) startRun();
    carAt(len - 100);
    return *blockParent->child(blockParent->childCount() - 1);
  }

  // An idle car at world z `z` (it reports ZChange every frame from there).
  Role& addCar(float z) {
    // The Body child and the position are in place before Role is added, so the component can find
    // both from the start. Watching the role lets the hud's deathCount see its death.
    engine::SceneObject& car = world().createObject("Car");
    world().createObject("Body", &car);
    car.transform().setPosition({0, 0, z});
    Role& role = car.addComponent<Role>();
    hud->Watch(role);
    return role;
  }

  void touch(engine::SceneObject& target) {
    // One tagged box serves every touch of a test and is made at the first. The contact is sent
    // directly, so the box needs no collider and no overlap with the target.
    if (!playerBox_) {
      playerBox_ = &world().createObject("PlayerBox");
      playerBox_->setTag("Player");
    }
    world().sendContact(target, engine::ContactPhase::TriggerEnter, engine::Contact{nullptr, playerBox_, {}});
  }

 private:
  engine::SceneObject* playerBox_ = nullptr;

};

TEST_F(BlocksTest, HitsScoreTheBasePlusTheCombo) {
  std::vector<std::string> scoresSeen;
  std::vector<std::string> pointsSeen;
  struct Listen : engine::Behaviour {
    std::vector<std::string>* into = nullptr;
    // The payload pointer is used without a check, so this may only listen to topics that carry a
    // std::string.
    void on(const EventPayload& p) { into->push_back(*p.get<std::string>()); }
  };
  auto& a = world().createObject("a").addComponent<Listen>();
  auto& b = world().createObject("b").addComponent<Listen>();
  a.into = &scoresSeen;
  b.into = &pointsSeen;
  EventCenter::AddListener(EventEnum::ChangeScoreUI, {&a, &Listen::on});
  EventCenter::AddListener(EventEnum::ChangeAddScoreUI, {&b, &Listen::on});

  // A hit is worth 25 plus the combo it brings: 26, 27, 28, 29, which adds up to 26, 53, 81, 110.
  // The car stays 100 short of each new block, so no block is missed in between and the combo
  // keeps growing.
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& block = spawnOne("light", 200 + 10.0f * static_cast<float>(i));
    block.getComponentInChildren<BlockCollision>()->OnAnimPlay();
  }
  EXPECT_EQ(scoresSeen, (std::vector<std::string>{"26", "53", "81", "110"}));
  EXPECT_EQ(pointsSeen, (std::vector<std::string>{"26", "27", "28", "29"}));
  EXPECT_EQ(scores->hit, 4);
  EXPECT_EQ(scores->combo, 4);
}

TEST_F(BlocksTest, AHalfScoresOnceAndReturnsToThePoolAfterItsBreak) {
  engine::SceneObject& block = spawnOne("light", 200);
  auto* hit = block.getComponentInChildren<BlockCollision>();
  hit->OnAnimPlay();
  // The second call on a half already hit must change nothing; counted again, it would bring the
  // score to 53.
  hit->OnAnimPlay();
  EXPECT_EQ(scores->score, 26);
  // The break ends between 0.7 and 0.8 seconds after the hit; until then the block stays active
  // and out of the pool.
  runFor(0.7);
  EXPECT_TRUE(block.activeSelf());
  runFor(0.1);
  EXPECT_FALSE(block.activeSelf());
  EXPECT_EQ(pool->CountInPool("light(Clone)"), 1u);
  carAt(300);  // a pooled block is not missed
  EXPECT_EQ(scores->combo, 1);
}

TEST_F(BlocksTest, MissedOnlyBeyondThreeUnits) {
  engine::SceneObject& block = spawnOne("light", 200);
  scores->combo = 5;
  scores->comboMax = 7;
  // 203 is exactly three past the block, which still leaves it in play; the limit itself is not a
  // miss.
  carAt(203);
  EXPECT_TRUE(block.activeSelf());
  EXPECT_EQ(scores->combo, 5);
  carAt(203.01f);
  EXPECT_FALSE(block.activeSelf());
  EXPECT_EQ(scores->combo, 0);
  EXPECT_EQ(scores->comboMax, 7) << "a smaller combo leaves the maximum";

  // The miss compares the combo it ends with the maximum: 5 left the 7 alone, 9 replaces it.
  scores->combo = 9;
  engine::SceneObject& other = spawnOne("light", 300);
  carAt(303.5f);
  EXPECT_FALSE(other.activeSelf());
  EXPECT_EQ(scores->comboMax, 9);
}

// A block done with (hit, or missed) is passed over until the pool hands it out again; then it
// is missed like a new one.
TEST_F(BlocksTest, ABlockTakenAgainFromThePoolIsMissedAgain) {
  for (const bool hitFirst : {false, true}) {
    SCOPED_TRACE(hitFirst ? "hit first" : "missed first");
    // The second round starts at 600, ahead of where the first one ended at 304, so the car and
    // the notes only move forward.
    const float at = hitFirst ? 600 : 200;
    engine::SceneObject& block = spawnOne("light", at);
    if (hitFirst) {
      block.getComponentInChildren<BlockCollision>()->OnAnimPlay();
      runFor(0.8);
    } else {
      carAt(at + 4);
    }
    ASSERT_FALSE(block.activeSelf());
    // Set by hand after the block's first end, so that a second miss shows as a drop from 4 to 0.
    // At 103 the car is three past the new place and nothing happens; at 104 it is four past.
    scores->combo = 4;
    engine::SceneObject& again = spawnOne("light", at + 100);
    ASSERT_EQ(&again, &block) << "the pooled block is taken again";
    carAt(at + 103);
    EXPECT_EQ(scores->combo, 4);
    carAt(at + 104);
    EXPECT_FALSE(again.activeSelf());
    EXPECT_EQ(scores->combo, 0);
  }
}

TEST_F(BlocksTest, ABlockMovedBehindTheCarIsMissedAtTheNextReport) {
  engine::SceneObject& block = spawnOne("light", 200);
  carAt(150);
  carAt(151);
  ASSERT_TRUE(block.activeSelf());
  scores->combo = 3;
  // The block was ahead at both earlier reports and the car's z is the same as at the last one. A
  // check that relied on the car's movement, or on the place where the block was spawned, would
  // leave it active.
  block.transform().setPosition({0, 0, 140});
  carAt(151);
  EXPECT_FALSE(block.activeSelf()) << "passed by eleven without the car moving";
  EXPECT_EQ(scores->combo, 0);
}

TEST_F(BlocksTest, HeavyHalvesOneHitOneMissed) {
  engine::SceneObject& block = spawnOne("heavy", 200);
  auto halves = block.getComponentsInChildren<BlockCollision>();
  ASSERT_EQ(halves.size(), 2u);
  halves[0]->OnAnimPlay();
  EXPECT_EQ(scores->combo, 1);
  carAt(204);  // the other half is missed while the first breaks
  EXPECT_EQ(scores->combo, 0);
  EXPECT_TRUE(block.activeSelf()) << "the breaking half returns the block";
  // One more report while the hit half is still breaking must not return the block early or a
  // second time; the pool count of 1 below confirms it.
  carAt(205);
  runFor(0.8);
  EXPECT_FALSE(block.activeSelf());
  EXPECT_EQ(pool->CountInPool("heavy(Clone)"), 1u);
  EXPECT_EQ(scores->score, 26);
}

TEST_F(BlocksTest, HeavyHalvesBothHitReturnTheBlockOnce) {
  engine::SceneObject& block = spawnOne("heavy", 200);
  auto halves = block.getComponentsInChildren<BlockCollision>();
  halves[0]->OnAnimPlay();
  // The gap makes the two breaks end at different times. The block may go back only when the later
  // one ends, or the second half would vanish in the middle of its break.
  frame(10);
  halves[1]->OnAnimPlay();
  EXPECT_EQ(scores->score, 26 + 27);
  EXPECT_EQ(scores->hit, 2);
  runFor(0.7);
  EXPECT_TRUE(block.activeSelf()) << "the later half is still breaking";
  runFor(0.3);
  EXPECT_FALSE(block.activeSelf());
  EXPECT_EQ(pool->CountInPool("heavy(Clone)"), 1u);
  // Taken again, both halves are whole and live.
  spawnOne("heavy", 300);
  EXPECT_EQ(pool->CountInPool("heavy(Clone)"), 0u);
  for (BlockCollision* half : block.getComponentsInChildren<BlockCollision>()) {
    EXPECT_TRUE(half->isCanPlay);
    EXPECT_FALSE(half->isanim);
  }
  // The break must leave no trace on a reused block: besides the flags, the half has to stand at
  // its own place again.
  EXPECT_NEAR(block.findChild("L1")->transform().localPosition().x, 0.56f, 1e-5f);
}

TEST_F(BlocksTest, HeavyMissedWholeGoesToThePoolOnce) {
  engine::SceneObject& block = spawnOne("heavy", 200);
  carAt(204);
  EXPECT_FALSE(block.activeSelf());
  // Both halves are missed at the same report, yet the block they share may enter the pool only
  // once; a double entry could hand one object out twice.
  EXPECT_EQ(pool->CountInPool("heavy(Clone)"), 1u);
}

TEST_F(BlocksTest, BombCostsAHitPointUnlessTheSkillIsOn) {
  engine::SceneObject& bomb = spawnOne("bang", 200);
  player->hp = 3;
  // Setting the style by hand fixes which look is active, so the child can be found by name.
  bomb.getComponent<boomParent>()->Init(BlockStyle::normal_boom);
  engine::SceneObject* look = bomb.findChild("normal_boom");
  ASSERT_TRUE(look->activeSelf());
  touch(*look);
  touch(*look);
  EXPECT_EQ(player->hp, 2) << "once per set-up";
  EXPECT_FALSE(look->getComponent<BoomCollider>()->mesh->activeSelf());
  // The touched bomb hides its mesh at once but goes back only between 0.25 and 0.35 seconds
  // later.
  runFor(0.25);
  EXPECT_TRUE(bomb.activeSelf());
  runFor(0.1);
  EXPECT_FALSE(bomb.activeSelf());

  Role& car = addCar(150);
  car.isSkill = true;
  engine::SceneObject& shielded = spawnOne("bang", 300);
  // The style is not set here, so the active child is searched for instead of being named.
  engine::SceneObject* body = nullptr;
  for (size_t i = 0; i < shielded.childCount(); ++i) {
    if (shielded.child(i)->activeSelf()) body = shielded.child(i);
  }
  ASSERT_NE(body, nullptr);
  touch(*body);
  EXPECT_EQ(player->hp, 2) << "the skill protects";
  runFor(0.35);
  EXPECT_FALSE(shielded.activeSelf()) << "but the bomb is still used up";
}

TEST_F(BlocksTest, BombDeathClearsTheBombsAheadAndUpToEightyBehind) {
  Role& car = addCar(500);
  // Seen from the car at 500, these stand 90 and 75 behind and 100 and 200 ahead. The first two
  // lie on either side of the limit of 80.
  const float lens[] = {410, 425, 600, 700};
  std::vector<engine::SceneObject*> bombs;
  for (float len : lens) bombs.push_back(&spawnOne("bang", len));
  player->hp = 1;
  engine::SceneObject& killer = spawnOne("bang", 505);
  // Spawning moved the car back and forth, so this makes sure that a bomb found inactive later was
  // cleared by the death.
  for (auto* b : bombs) ASSERT_TRUE(b->activeSelf());
  engine::SceneObject* body = nullptr;
  for (size_t i = 0; i < killer.childCount(); ++i) {
    if (killer.child(i)->activeSelf()) body = killer.child(i);
  }
  car.transform().setPosition({0, 0, 500});  // the car stands on the road start until it moves
  touch(*body);
  EXPECT_EQ(player->hp, 0);
  EXPECT_EQ(player->gameResult, Vantor::EnumDotData::lose);
  EXPECT_EQ(car.player_die, 0);
  EXPECT_FALSE(car.isTouch);
  EXPECT_EQ(hud->deathCount(), 1);
  EXPECT_TRUE(bombs[0]->activeSelf()) << "90 behind stays";
  EXPECT_FALSE(bombs[1]->activeSelf()) << "75 behind goes";
  EXPECT_FALSE(bombs[2]->activeSelf());
  EXPECT_FALSE(bombs[3]->activeSelf());
  EXPECT_TRUE(killer.activeSelf()) << "the touched bomb keeps its own short return";
}

TEST_F(BlocksTest, BombsLeftTenBehindGoBackEveryHundredFrames) {
  engine::SceneObject& far = spawnOne("bang", 5);
  engine::SceneObject& near = spawnOne("bang", 15);
  addCar(0);
  // From z 20 the bombs are 15 and 5 behind, on either side of the limit of ten. The frames add up
  // to 92 at the first check and 102 at the second, so the 100th falls between them.
  frame(2);  // the idle car stands at the road start, z 20
  ASSERT_NEAR(Role::Instance()->transform().position().z, 20, 1e-3f);
  frame(90);
  EXPECT_TRUE(far.activeSelf()) << "checked only every 100th frame";
  frame(10);
  EXPECT_FALSE(far.activeSelf());
  EXPECT_TRUE(near.activeSelf()) << "5 behind the car stays";
}

TEST_F(BlocksTest, ScriptedRunOfFiveNotes) {
  *notes = {note("light", 100, 1), note("light", 110, 2), note("bang", 115, 3), note("light", 120, 3),
            note("light", 130, 0)};
  startRun();
  player->hp = 2;
  EXPECT_EQ(scores->hitMax, 4);
  // As many reports as notes, so all five objects are out before the steps pick them by child
  // index.
  for (int i = 0; i < 5; ++i) carAt(0);
  ASSERT_EQ(blockParent->childCount(), 5u);
  struct Step {
    size_t child;
    int score;
    int stars;
  };
  // Child 2 is the bomb, so the steps skip it; it is touched after the second hit, with two hit
  // points left, which costs one without a death. hitMax is 4 because the bomb is no note to hit.
  const Step steps[] = {{0, 26, 0}, {1, 53, 1}, {3, 81, 2}, {4, 110, 3}};
  for (const Step& step : steps) {
    blockParent->child(step.child)->getComponentInChildren<BlockCollision>()->OnAnimPlay();
    EXPECT_EQ(scores->score, step.score);
    EXPECT_EQ(scores->starNum, step.stars) << "after the hit giving " << step.score;
    if (step.child == 1) {
      engine::SceneObject& bomb = *blockParent->child(2);
      touch(*bomb.findChild("normal_boom"));
      EXPECT_EQ(player->hp, 1);
      EXPECT_EQ(hud->deathCount(), 0);
    }
  }
  EXPECT_EQ(scores->hit, 4);
  EXPECT_EQ(scores->combo, 4) << "a bomb does not break the combo";
}

}  // namespace
