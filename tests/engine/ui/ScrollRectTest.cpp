// Scroll views: dragging, inertia, clamped and elastic bounds, normalised position.
#include "UiFixture.h"

#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

// Plays scripted pointer drags on a vertical scroll view and reads the content's anchored y and
// the view's velocity. A larger y means the content has moved up; the bounded range runs from 0 to
// 1200 - 400 = 800. The drag helper leaves the pointer down so a test can look at the content in
// mid-drag, and the lift helper ends the drag, after which inertia or the spring acts.
class ScrollView : public testing_support::UiFixture {
 protected:
  // A 400×400 viewport over a 1200-unit-tall content whose top starts at the viewport's top.
  Image& view = image("Scroll View", canvas, {0, 0}, {400, 400});
  ScrollRect& scroll = view.object().addComponent<ScrollRect>();
  SceneObject& content = element("Content", view.object(), {0, 0}, {0, 0});
  RectTransform& contentRect = rectOf(content);

  void SetUp() override {
    view.object().addComponent<RectMask2D>();
    // Anchors and pivot on the top edge make y zero when both tops meet; the width follows the
    // viewport.
    contentRect.set({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1200});
    scroll.setContent(&contentRect);
    scroll.horizontal = false;
    frame();
  }
  float y() const { return contentRect.anchoredPosition().y; }
  // Drags by `dy` canvas units over `frames` moves, without lifting at the end.
  void dragBy(float dy, int frames) {
    script.press(screen({0, 0}));
    for (int i = 1; i <= frames; ++i) script.moveTo(screen({0, dy * static_cast<float>(i) / frames}));
    // One frame for the press and one for each move.
    frame(frames + 1);
  }
  // Takes the drag's distance again, so the pointer is released where the last move left it.
  void lift(float dy) {
    script.release(screen({0, dy}));
    frame();
  }
};

TEST_F(ScrollView, DragMovesContentThenInertiaDecaysToRest) {
  dragBy(100, 5);
  EXPECT_NEAR(y(), 100.0f, 1e-3f);
  lift(100);
  EXPECT_GT(scroll.velocity().y, 0.0f);
  float last = y();
  float lastSpeed = scroll.velocity().y;
  frame();
  EXPECT_GT(y(), last);
  EXPECT_LT(scroll.velocity().y, lastSpeed);
  runFor(5.0);
  // Exactly zero: decay by a factor alone would leave a remainder, and the content would keep
  // creeping.
  EXPECT_EQ(scroll.velocity().y, 0.0f);
  last = y();
  frame(10);
  EXPECT_EQ(y(), last);
  EXPECT_LE(y(), 800.0f + 1e-3f);  // elastic content settles inside the range
}

TEST_F(ScrollView, ClampedContentNeverLeavesTheViewport) {
  scroll.movementType = ScrollRect::MovementType::Clamped;
  dragBy(-150, 3);  // pulling the top down past the edge
  EXPECT_NEAR(y(), 0.0f, 1e-3f);
  lift(-150);
  dragBy(2000, 5);
  EXPECT_NEAR(y(), 800.0f, 1e-3f);
  lift(2000);
  runFor(1.0);
  EXPECT_NEAR(y(), 800.0f, 1e-3f);
}

TEST_F(ScrollView, ElasticContentStretchesLessThanTheDragAndSpringsBack) {
  dragBy(-150, 3);
  EXPECT_LT(y(), 0.0f);
  // Past the edge the content follows the pointer, but by less than its 150 units.
  EXPECT_GT(y(), -150.0f);
  lift(-150);
  runFor(1.0);
  EXPECT_NEAR(y(), 0.0f, 0.5f);
  EXPECT_EQ(scroll.velocity().y, 0.0f);
}

TEST_F(ScrollView, UnrestrictedAndInertiaOffStayWhereLeft) {
  scroll.movementType = ScrollRect::MovementType::Unrestricted;
  scroll.inertia = false;
  dragBy(-150, 3);
  EXPECT_NEAR(y(), -150.0f, 1e-3f);
  lift(-150);
  runFor(0.5);
  EXPECT_NEAR(y(), -150.0f, 1e-3f);
}

TEST_F(ScrollView, NormalizedPositionReadsAndWrites) {
  std::vector<glm::vec2> changes;
  scroll.onValueChanged.addListener([&](glm::vec2 v) { changes.push_back(v); });
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);  // top
  // The position counts from the bottom, so y = (1 - n) × 800: 0 gives 800 and 0.5 gives 400.
  scroll.setVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(y(), 800.0f, 1e-3f);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
  scroll.setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(y(), 400.0f, 1e-3f);
  frame();
  ASSERT_FALSE(changes.empty());
  // Looks at the last notification only, whatever number of them the two writes caused.
  EXPECT_NEAR(changes.back().y, 0.5f, 1e-4f);
}

TEST_F(ScrollView, ContentSwappedAtRunTimeScrollsTheNewOne) {
  dragBy(100, 2);
  lift(100);
  SceneObject& other = element("Other", view.object(), {0, 0}, {0, 0});
  RectTransform& otherRect = rectOf(other);
  otherRect.set({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 600});
  scroll.setContent(&otherRect);
  // Speed left from the flick must not carry over to the new content.
  EXPECT_EQ(scroll.velocity(), glm::vec2(0.0f));
  const float oldY = y();
  dragBy(100, 2);
  // The new content is 600 tall and can travel 200, so a drag of 100 stays within bounds.
  EXPECT_NEAR(otherRect.anchoredPosition().y, 100.0f, 1e-3f);
  EXPECT_EQ(y(), oldY);
  lift(100);
}

}  // namespace
}  // namespace engine::ui
