// What a hit does to the camera and the background when screen shake is on: a block shakes
// the camera by its strength, a bomb by its own; both bump the background and pulse the moon.
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/BgTwoVibAndColor.h"
#include "gameplay/BlockCollision.h"
#include "gameplay/Bombs.h"
#include "gameplay/ScreeVibration.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

namespace {

using gameplay_testing::RunFixture;

// Fixture with a camera that shakes, a background "bg" resting at height 40 and a moon on it.
// Tests spawn a block or bomb through the run's own spawning, hit it, and read the three members
// below.
class HitEffectsTest : public RunFixture {
 protected:
  HitEffectsTest() {
    engine::SceneObject& camera = world().createObject("Main Camera");
    shake = &camera.addComponent<ScreeVibration>();
    // Starts disabled, since the tests read enabled() as the sign that a hit set the shake off.
    shake->setEnabled(false);
    hub->screeVibration = shake;
    engine::SceneObject& canvas = engine::ui::createCanvas(world(), "Canvas");
    engine::SceneObject& sky = engine::ui::createElement(world(), "bg", canvas);
    rect = &engine::ui::rectOf(sky);
    rect->setAnchoredPosition({0, 40});
    moon = &engine::ui::createElement(world(), "yue", sky);
    bg = &sky.addComponent<BgTwoVibAndColor>();
    bg->yue = *moon;
    player->hp = 3;
    frame();
  }

  // Appends to the live note list, starts the run on the first call only, then puts the car 100
  // units short of the note: a block at 200 puts it at 100. The newest child of blockParent is
  // returned.
  engine::SceneObject& spawnOne(const char* key, float len) {
    notes->push_back(note(key, len));
    if (!run) startRun();
    carAt(len - 100);
    return *blockParent->child(blockParent->childCount() - 1);
  }
  void hitBlock() { spawnOne("light", 200).getComponentInChildren<BlockCollision>()->OnAnimPlay(); }
  // Finds the bomb by its boomParent among the active children, keeping the last match. A failed
  // assertion leaves only this helper, not the calling test.
  void touchBomb() {
    spawnOne("bang", 300);
    engine::SceneObject* found = nullptr;
    for (size_t i = 0; i < blockParent->childCount(); ++i) {
      engine::SceneObject* c = blockParent->child(i);
      if (c->activeSelf() && c->getComponent<boomParent>()) found = c;
    }
    ASSERT_NE(found, nullptr);
    engine::SceneObject& bomb = *found;
    // The style given to Init matches the child that receives the contact below.
    bomb.getComponent<boomParent>()->Init(BlockStyle::normal_boom);
    engine::SceneObject& box = world().createObject("PlayerBox");
    box.setTag("Player");
    world().sendContact(*bomb.findChild("normal_boom"), engine::ContactPhase::TriggerEnter,
                        engine::Contact{nullptr, &box, {}});
  }

  ScreeVibration* shake = nullptr;
  engine::ui::RectTransform* rect = nullptr;
  engine::SceneObject* moon = nullptr;
  BgTwoVibAndColor* bg = nullptr;
};

TEST_F(HitEffectsTest, HitsShakeAndBumpOnlyWithScreenShakeOn) {
  struct Case {
    const char* what;
    bool screenShake;
    bool bomb;
    glm::vec3 strength;
  };
  const Case cases[] = {
      {"block", true, false, {0.03f, 0.03f, 0}},
      {"bomb", true, true, {0.1f, 0, 0}},
      {"block, shake off", false, false, {}},
      {"bomb, shake off", false, true, {}},
  };
  for (const Case& c : cases) {
    config->IsScreenVibration(c.screenShake);
    // Undoes what the previous case left, so an enabled shake can only come from this case's hit.
    shake->setEnabled(false);
    // A value no case expects, so a matching strength must have been written by the hit.
    shake->angleShake = {0.5f, 0.5f, 0.5f};
    player->hp = 10;
    if (c.bomb) touchBomb();
    else hitBlock();
    EXPECT_EQ(shake->enabled(), c.screenShake) << c.what;
    if (c.screenShake) {
      EXPECT_EQ(shake->angleShake, c.strength) << c.what;
      EXPECT_EQ(shake->cycleCount, 1) << c.what;
    }
    runFor(0.05);
    if (c.screenShake) EXPECT_GT(rect->anchoredPosition().y, 40.2f) << c.what;
    else EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 40) << c.what;
    EXPECT_GT(moon->transform().localScale().x, c.screenShake ? 1.02f : 0.99f) << c.what;
    runFor(0.3);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 40) << c.what;
    EXPECT_NEAR(moon->transform().localScale().x, 1, 1e-4f) << c.what;
  }
}

TEST_F(HitEffectsTest, TheBumpSettlesWhereTheRunStartedIt) {
  config->IsScreenVibration(true);
  rect->setAnchoredPosition({0, 10});
  // Takes the new height 10 as the resting one, in place of the fixture's 40.
  bg->StartYSet();
  bg->OnVibBg();
  runFor(0.1);
  EXPECT_NEAR(rect->anchoredPosition().y, 11, 0.05f);
  bg->OnVibBg();  // a second hit on the way up starts over from the resting height
  runFor(0.3);
  // Had the second bump started from the height reached by then, about 11, it would settle there
  // instead of at 10.
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 10);
}

}  // namespace
