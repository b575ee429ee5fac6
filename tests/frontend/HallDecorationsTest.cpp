// The hall's small decorations on a bare canvas: each one's motion checked against the clock of
// the fixed 1/60 s frame.
#include "core/EventCenter.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/ChangeTovInfo.h"
#include "frontend/ColorChangeS.h"
#include "frontend/CurveFlying.h"
#include "frontend/GlowControl.h"
#include "frontend/LogoSiliderAnim.h"
#include "frontend/MoneyPar.h"
#include "frontend/ShopUseParAnim.h"
#include "frontend/WmAnim.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace ui = engine::ui;
using engine::SceneObject;

// Gives each test an empty canvas in a fresh world, so a decoration is built with just the objects
// it needs and its fields are wired by hand, as a scene builder would do.
class HallDecorationsTest : public testing_support::WorldFixture {
 protected:
  // Initialised after the base class, so the world already exists. The world owns the canvas; this
  // is only a reference to it.
  SceneObject& canvas = ui::createCanvas(world);

  // Anchors and pivot all sit in the middle, so the position is an offset from the parent's centre
  // and does not depend on the parent's size. Without a parent the element goes on the canvas.
  SceneObject& element(const std::string& name, glm::vec2 at, glm::vec2 size, SceneObject* parent = nullptr) {
    SceneObject& made = ui::createElement(world, name, parent ? *parent : canvas);
    ui::rectOf(made).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, at, size);
    return made;
  }
  // Valid only for a rotation about z alone, where z and w are the sine and cosine of half the
  // angle: a quarter turn has both at 0.707, atan2 gives 45 and doubling gives 90. The result can
  // be negative, so callers that need 0 to 360 must shift it.
  static float zAngle(const engine::Transform& t) {
    const glm::quat q = t.localRotation();
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
  }
};

// The slide jumps to its start values at once, x -440 and width 400, and ends at x -300 and width
// 260. Yx and Yy hold the resting values, Qx and Qy the starting ones.
TEST_F(HallDecorationsTest, TheCoinCounterSlidesInWideningAndKeepsTheCoinPlaceItFirstRead) {
  SceneObject& panel = element("MoneyPar", {-300, 0}, {260, 60});
  SceneObject& icon = element("COIN", {-90, 0}, {52, 52}, &panel);
  auto& counter = panel.addComponent<MoneyPar>();
  counter.COIN = &ui::rectOf(icon);
  counter.Yx = -300;
  counter.Qx = -440;
  counter.Yy = 260;
  counter.Qy = 400;
  frame();

  ui::RectTransform& rect = ui::rectOf(panel);
  counter.Anim();
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -440);
  EXPECT_FLOAT_EQ(rect.sizeDelta().x, 400);
  // The extra 0.05 s is three frames, so rounding of the frame clock cannot leave the slide one
  // step short.
  runFor(MoneyPar::kSlideSeconds + 0.05);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -300);
  EXPECT_FLOAT_EQ(rect.sizeDelta().x, 260);

  const glm::vec3 iconAt = icon.transform().position();
  const glm::vec3 first = counter.PosCoin();
  EXPECT_FLOAT_EQ(first.x, iconAt.x);
  EXPECT_FLOAT_EQ(first.y, iconAt.y);
  EXPECT_EQ(first.z, 0.0f);
  // The icon moves 150 across and 40 up, far enough that a fresh reading could not equal the kept
  // one.
  ui::rectOf(icon).setAnchoredPosition({60, 40});
  EXPECT_EQ(counter.PosCoin(), first) << "the place read first is kept";
}

// Turning and reshaping are separate: the turn is applied to the parent of the arcs each frame
// while isGame is set, and Anim gives the arcs their own angles and fill amounts, then locks
// itself.
TEST_F(HallDecorationsTest, TheRingsTurnEveryFrameAndTakeANewShapeOnlyFiveSecondsAfterTheLast) {
  SceneObject& holder = element("WmAnim", {0, 0}, {120, 120});
  SceneObject& rings = element("Rings", {0, 0}, {120, 120}, &holder);
  auto& disc = holder.addComponent<WmAnim>();
  for (int i = 0; i < 5; ++i) {
    auto& arc = element("Ring" + std::to_string(i), {0, 0}, {100, 100}, &rings).addComponent<ui::Image>();
    arc.setType(ui::Image::Type::Filled);
    arc.setFillAmount(0.5f);
    disc.imgs.emplace_back(&arc);
  }
  disc.one = &disc.imgs.back()->object();
  // The instance is registered while the component is being added, before any frame has run.
  EXPECT_EQ(WmAnim::Instance, &disc);
  frame();

  const float before = zAngle(rings.transform());
  frame(10);
  EXPECT_NEAR(zAngle(rings.transform()) - before, 0.0f, 1e-4f) << "still while not in game";
  disc.isGame = true;
  frame(10);
  // The turn is a fixed amount per frame and is not scaled by time, so ten frames give exactly ten
  // steps.
  EXPECT_NEAR(zAngle(rings.transform()) - before, 10 * WmAnim::kTurnPerFrame, 1e-3f);

  // Takes the arcs' own angles as the fingerprint of a shape. They are local to the parent, so its
  // steady turning does not disturb the comparison.
  const auto shape = [&disc] {
    std::vector<float> angles;
    for (const auto& arc : disc.imgs) angles.push_back(zAngle(arc->transform()));
    return angles;
  };
  disc.Anim();
  const std::vector<float> first = shape();
  for (const float a : first) {
    // zAngle may return a negative value for the same direction, so it is brought up by a full
    // turn before rounding.
    const float whole = a < 0 ? a + 360 : a;
    EXPECT_NEAR(whole, std::round(whole), 1e-2f) << "a whole number of degrees";
  }
  // The fill amounts move towards their targets over this time, so their range is checked only
  // once they have settled. The angles were already set when Anim returned.
  runFor(disc.time * 10 + 0.05);
  for (const auto& arc : disc.imgs) {
    EXPECT_GE(arc->fillAmount(), 0.75f);
    EXPECT_LE(arc->fillAmount(), 1.0f);
  }
  disc.Anim();
  EXPECT_EQ(shape(), first) << "locked for 5 s after the last";
  // Together with the earlier wait this comes to kAnimLock plus 0.05 s since the first Anim call,
  // just past the lock.
  runFor(WmAnim::kAnimLock - disc.time * 10);
  EXPECT_FALSE(disc.isAnim);
  disc.Anim();
  EXPECT_NE(shape(), first);

  // The static instance must be cleared with its object, or later users would reach a destroyed
  // component.
  holder.destroy();
  frame();
  EXPECT_EQ(WmAnim::Instance, nullptr);
}

// Two images share one material so that a write to the shared one would show. The glow has to work
// on a private copy, swing between maxV and minV, and restart as a single chain when enabled
// again.
TEST_F(HallDecorationsTest, TheGlowSwellsAndFadesOnItsOwnMaterialAndAReEnablingRunsOneChain) {
  auto shared = std::make_shared<engine::render::Material>(engine::render::ShaderId::Emissive, "shared");
  auto& other = element("Other", {0, 0}, {10, 10}).addComponent<ui::Image>();
  other.setMaterial(shared);
  SceneObject& halo = element("Glow", {0, 0}, {150, 150});
  auto& image = halo.addComponent<ui::Image>();
  image.setMaterial(shared);
  auto& glow = halo.addComponent<GlowControl>();
  const auto strength = [&glow] { return glow.imgMat->getFloat(GlowControl::kGlow); };

  // No frame has run yet: the copy is made and the glow begins at 1 as soon as the component is
  // added.
  ASSERT_NE(glow.imgMat, nullptr);
  EXPECT_NE(image.material(), shared) << "its own copy";
  EXPECT_EQ(strength(), 1.0f);
  EXPECT_TRUE(glow.isGlow);
  // Three legs: up to maxV, down to minV, up again; the image shows as much as it glows.
  float high = strength();
  float low = strength();
  float previous = strength();
  int rising = 1;
  int turns = 0;
  // Stops two frames before the third leg ends, so the turn at its end is not counted and exactly
  // two turns remain.
  for (int i = 0; i < static_cast<int>(3 * GlowControl::kLegSeconds * 60) - 2; ++i) {
    frame();
    const float now = strength();
    high = std::max(high, now);
    low = std::min(low, now);
    // Counts a turn when the direction of change flips. Equal neighbouring values are skipped,
    // since a pause at the top or bottom is no turn by itself.
    if (now != previous && (now > previous ? 1 : -1) != rising) {
      rising = -rising;
      ++turns;
    }
    previous = now;
    // The strength may exceed 1 but an alpha cannot, so the image follows the clamped value.
    EXPECT_NEAR(image.shownTint().a, std::clamp(now, 0.0f, 1.0f), 1e-5f) << "frame " << i;
  }
  EXPECT_NEAR(high, glow.maxV, 1e-3f);
  EXPECT_NEAR(low, glow.minV, 1e-3f);
  EXPECT_EQ(turns, 2) << "a ping-pong";
  // The default of -1 comes back only if the property was never written to the shared material.
  EXPECT_EQ(shared->getFloat(GlowControl::kGlow, -1.0f), -1.0f) << "the shared material is left alone";

  // Enabled again halfway through a leg: one chain from 1 up to maxV, none going down.
  runFor(0.5);
  // If the old chain survived the disabling, it would pull the strength down against the new one,
  // which the check for a never falling value below would catch.
  glow.setEnabled(false);
  glow.setEnabled(true);
  EXPECT_EQ(strength(), 1.0f);
  float last = strength();
  for (int i = 0; i < static_cast<int>(GlowControl::kLegSeconds * 60) - 2; ++i) {
    frame();
    EXPECT_GE(strength(), last - 1e-5f) << "frame " << i;
    last = strength();
  }
}

TEST_F(HallDecorationsTest, TheLogoFlickersBetweenItsWidthAndHalfOfItInSixHundredthsOfASecond) {
  SceneObject& logo = element("Logo", {0, 0}, {260, 6});
  logo.addComponent<LogoSiliderAnim>();
  // The extremes start the wrong way round so that the first frame replaces both.
  float low = 1;
  float high = 0;
  for (int i = 0; i < 60; ++i) {
    frame();
    low = std::min(low, logo.transform().localScale().x);
    high = std::max(high, logo.transform().localScale().x);
    EXPECT_EQ(logo.transform().localScale().y, 1.0f);
  }
  // Frames sample the motion at 1/60 s and need not land on its ends, hence the wide tolerance.
  // The lower limit itself is checked tightly afterwards, since the scale must not pass it.
  EXPECT_NEAR(low, LogoSiliderAnim::kNarrowest, 0.05f);
  EXPECT_NEAR(high, 1.0f, 0.05f);
  EXPECT_GE(low, LogoSiliderAnim::kNarrowest - 1e-4f);
}

// The place in the gradient is the absolute cosine of the time: 1, so red, at 0 s, and close to 0,
// so blue, near 1.57 s. The 90 frames last 1.5 s and so cover almost the whole sweep.
TEST_F(HallDecorationsTest, TheTitleColourFollowsTheGradientAtTheCosineOfTheGameTime) {
  auto& text = element("Title", {0, 0}, {300, 80}).addComponent<ui::Text>();
  auto& sweep = text.object().addComponent<ColorChangeS>();
  sweep.Color = engine::Gradient({{engine::Color{0, 0, 1, 1}, 0.0f}, {engine::Color{1, 0, 0, 1}, 1.0f}}, {});
  for (int i = 0; i < 90; ++i) {
    frame();
    const float at = static_cast<float>(std::abs(std::cos(world.time().time())));
    ASSERT_EQ(text.color(), sweep.Color.evaluate(at)) << "frame " << i;
  }
  // The field was never set by the test, so the component found the text on its own object.
  EXPECT_EQ(sweep.Image.get(), &text);
}

// A constant curve of 1 lifts the note by the full MaxHeight at every step, which leaves x as the
// plain measure of progress: half of a one second flight from 10 to 110 is 60.
TEST_F(HallDecorationsTest, TheNoteFliesUnderItsCurveAndStaysWhereItsLastStepPutIt) {
  SceneObject& note = world.createObject("Note");
  note.transform().setPosition({10, 20, 0});
  auto& flying = note.addComponent<CurveFlying>();
  flying.Curve = engine::AnimationCurve::constant(0, 1, 1);
  flying.TotalTime = 1;
  flying.EndPosition = {110, 20, 0};
  frame();
  // The start is read from the transform in the first frame, so the note has to be placed before
  // that.
  EXPECT_EQ(flying.startPosition, glm::vec3(10, 20, 0));

  flying.StartFly();
  EXPECT_EQ(note.transform().position(), glm::vec3(10, 20 + flying.MaxHeight, 0)) << "the first step at once";
  runFor(0.5);
  EXPECT_NEAR(note.transform().position().x, 60, 2);
  flying.StartFly();
  EXPECT_FLOAT_EQ(note.transform().position().x, 10) << "a new flight starts over";
  // One frame covers 100/60, about 1.7 units, so a flight that ends on its last step below the
  // full time stops a little short of 110, inside the window checked here.
  runFor(1.2);
  const glm::vec3 landed = note.transform().position();
  EXPECT_LT(landed.x, 110) << "not snapped onto the end";
  EXPECT_GT(landed.x, 105);
  runFor(0.2);
  EXPECT_EQ(note.transform().position(), landed) << "the flight is over";

  // Nowhere to go: it only rises and falls in place.
  flying.Curve = engine::AnimationCurve::linear(0, 0, 1, 1);
  // Start and end coincide, so the distance is 0. Dividing by it would turn the position into NaN,
  // while the height must still follow the curve.
  flying.EndPosition = flying.startPosition;
  flying.StartFly();
  runFor(0.5);
  const glm::vec3 at = note.transform().position();
  EXPECT_FLOAT_EQ(at.x, 10);
  EXPECT_GT(at.y, 20);
  EXPECT_FALSE(std::isnan(at.x));
}

// One component goes through all three switches in turn, so each row also proves that the lines
// shown by the row before were hidden again.
TEST_F(HallDecorationsTest, EachPublisherSwitchShowsItsOwnLinesAndLogo) {
  SceneObject& block = element("ChangeTovInfo", {0, 0}, {900, 70});
  auto& info = block.addComponent<ChangeTovInfo>();
  auto& logo = element("Logo", {0, 0}, {56, 56}, &block).addComponent<ui::Image>();
  info.LogoImage = &logo;
  // Makes a sprite from a single white pixel. Only its name matters, since the checks tell the
  // logos apart by it.
  const auto sprite = [](const char* name) {
    engine::render::Image pixels;
    pixels.width = 1;
    pixels.height = 1;
    pixels.pixels.assign(4, 255);
    auto texture = std::make_shared<engine::render::Texture>(std::move(pixels), name);
    return std::make_shared<engine::render::Sprite>(engine::render::Sprite::fromTexture(texture, name));
  };
  info.PLNQ_logo = sprite("plnq");
  info.TRBA_logo = sprite("trba");
  std::vector<SceneObject*> lines;
  // Two lines per publisher, in the order of shownPair, so i / 2 gives the pair: index 3,
  // TRBA_ZZR, belongs to pair 1. A new publisher has to be added as a neighbouring pair.
  for (const char* name : {"PLNQ_DJH", "PLNQ_ZZR", "TRBA_DJH", "TRBA_ZZR", "GMHKE_DJH", "GMHKE_ZZR"}) {
    lines.push_back(&element(name, {0, 0}, {10, 10}, &block));
  }
  info.PLNQ_DJH = lines[0];
  info.PLNQ_ZZR = lines[1];
  info.TRBA_DJH = lines[2];
  info.TRBA_ZZR = lines[3];
  info.GMHKE_DJH = lines[4];
  info.GMHKE_ZZR = lines[5];

  struct Case {
    const char* name;
    void (ChangeTovInfo::*change)();
    size_t shownPair;  // 0 PLNQ, 1 TRBA, 2 GMHKE
    bool logoShown;
    const char* logoName;
  };
  // The method names are easily confused: ChangeToTRBA shows the TRBA lines and logo, while
  // ChangeTRBA shows those of PLNQ.
  for (const Case& c : {Case{"ChangeToTRBA", &ChangeTovInfo::ChangeToTRBA, 1, true, "trba"},
                        Case{"ChangeTRBA", &ChangeTovInfo::ChangeTRBA, 0, true, "plnq"},
                        Case{"ChangeGMHKE", &ChangeTovInfo::ChangeGMHKE, 2, false, nullptr}}) {
    SCOPED_TRACE(c.name);
    (info.*c.change)();
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]->activeSelf(), i / 2 == c.shownPair) << i;
    EXPECT_EQ(logo.object().activeSelf(), c.logoShown);
    // With the logo hidden the row has no name to compare, so the sprite is not looked at.
    if (c.logoName) {
      EXPECT_EQ(logo.sprite()->name, c.logoName);
    }
  }
}

// Enabling and both events do the same thing: put the area at wai at once, then raise it to nei.
// The position is read right after each trigger, before a frame runs, to see the drop itself.
TEST_F(HallDecorationsTest, TheButtonAreaDropsAndRisesOnEveryChangeUntilItIsGone) {
  SceneObject& area = element("UsePar", {0, -620}, {560, 160});
  area.setActive(false);  // as a scene builds it: the fields are set before it wakes
  auto& rise = area.addComponent<ShopUseParAnim>();
  rise.nei = -620;
  rise.wai = -731.5f;
  ui::RectTransform& rect = ui::rectOf(area);
  area.setActive(true);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -731.5f) << "enabled: it rises into place";
  runFor(0.3);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -620);
  for (const EventEnum e : {EventEnum::OpenShop, EventEnum::ShopUseParAnim}) {
    EventCenter::Dispatch(e);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -731.5f) << static_cast<int>(e);
    // Each rise is finished before the next event, so the drop that follows starts from the
    // resting place and cannot be a leftover of the previous one.
    runFor(ShopUseParAnim::kRiseSeconds + 0.05);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -620) << static_cast<int>(e);
  }
  // The frame lets the destruction take effect. The dispatch after it has no expectation of its
  // own; it would fail only by reaching a listener that is gone.
  area.destroy();
  frame();
  EventCenter::Dispatch(EventEnum::ShopUseParAnim);  // heard by nobody now
}

}  // namespace
