// UI tween shortcuts land on their exact end values and die with their target.
#include "UiFixture.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

// Runs the tween shortcuts on real UI components, stepped by the fixture's frame loop. The value
// tests start several tweens at once, run past the longest duration and compare the end state. The
// last test destroys a target halfway and watches the manager's live count.
class UiTweens : public testing_support::UiFixture {};

TEST_F(UiTweens, ShortcutsReachTheirEndValues) {
  Image& img = image("Image", canvas, {0, 0}, {100, 100});
  RectTransform& rt = rectOf(img.object());
  auto& group = img.object().addComponent<CanvasGroup>();
  auto& slider = img.object().addComponent<Slider>();
  img.setType(Image::Type::Filled);
  tween::anchorPosX(rt, 120.0f, 0.5f);
  tween::anchorPosY(rt, -30.0f, 0.25f);
  tween::sizeDelta(rt, {300, 40}, 0.3f);
  tween::fillAmount(img, 0.25f, 0.2f);
  tween::fade(group, 0.0f, 0.2f);
  tween::color(img, Color{1, 0, 0, 0.5f}, 0.4f);
  tween::value(slider, 0.75f, 0.3f);
  frame(3);
  EXPECT_GT(rt.anchoredPosition().x, 0.0f);
  EXPECT_LT(rt.anchoredPosition().x, 120.0f);
  runFor(0.6);
  // Both axis tweens share one anchored position. Y ends at 0.25 s while X runs on to 0.5 s, so X
  // must leave Y's -30 alone.
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(120.0f, -30.0f));
  EXPECT_EQ(rt.sizeDelta(), glm::vec2(300, 40));
  EXPECT_EQ(img.fillAmount(), 0.25f);
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_EQ(img.color(), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(slider.value(), 0.75f);
}

TEST_F(UiTweens, AnchoredPosition3DAndOffsets) {
  RectTransform& rt = rectOf(element("Panel", canvas, {0, 0}, {200, 200}));
  tween::anchorPos3D(rt, {10, 20, 30}, 0.2f);
  tween::offsetMax(rt, {150, 150}, 0.2f);
  runFor(0.3);
  // Only z is read back from the position tween, because the offset tween works on the same
  // rectangle over the same 0.2 s.
  EXPECT_FLOAT_EQ(rt.anchoredPosition3D().z, 30.0f);
  EXPECT_NEAR(rt.offsetMax().x, 150.0f, 1e-3f);
  EXPECT_NEAR(rt.offsetMax().y, 150.0f, 1e-3f);
}

TEST_F(UiTweens, DestroyingTheTargetKillsTheTween) {
  Image& img = image("Image", canvas, {0, 0}, {100, 100});
  tween::fade(img, 0.0f, 1.0f);
  frame(2);
  EXPECT_EQ(world.tweens().liveCount(), 1u);
  img.object().destroy();
  frame(2);
  EXPECT_EQ(world.tweens().liveCount(), 0u);
  // Runs beyond the fade's full 1 s, so a surviving tween would have had time to write its end
  // value.
  runFor(1.2);  // nothing may write to the freed image (the sanitizer watches)
}

}  // namespace
}  // namespace engine::ui
