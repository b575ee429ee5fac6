// Laid-out immediate-mode pieces and rich-text labels, drawn into a real overlay frame.
#include "support/WorldFixture.h"

#include "engine/overlay/GuiLayout.h"
#include "engine/overlay/GuiRichText.h"
#include "engine/overlay/ImGuiOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <set>
#include <tuple>

namespace engine {
namespace {

TEST(GuiLayout, PiecesFlowDownAndARowFlowsRightAsTallAsItsTallestPiece) {
  gui::Layout layout({5, 7, 500, 900});
  // Outside a row space goes down: 7 + 30 = 37 is the top of the first piece, and its height of 20
  // puts the row at 57.
  layout.space(30);
  const gui::Rect first = layout.next({100, 20});
  layout.beginHorizontal();
  layout.space(10);
  const gui::Rect a = layout.next({40, 12});
  const gui::Rect b = layout.next({60, 25});
  layout.endHorizontal();
  // Closing the row returns x to the left edge at 5 and moves down by the tallest piece: 57 + 25 =
  // 82.
  const gui::Rect after = layout.next({10, 10});

  EXPECT_EQ(std::tie(first.x, first.y, first.width, first.height), std::make_tuple(5.f, 37.f, 100.f, 20.f));
  EXPECT_EQ(std::tie(a.x, a.y), std::make_tuple(15.f, 57.f)) << "10 pixels of space inside the row go right";
  EXPECT_EQ(std::tie(b.x, b.y), std::make_tuple(55.f, 57.f));
  EXPECT_EQ(std::tie(after.x, after.y), std::make_tuple(5.f, 82.f)) << "the row is 25 tall";
}

TEST(GuiLayout, ANestedRowIsOnePieceOfItsParentRowAndAStrayEndIsHarmless) {
  gui::Layout layout({0, 0, 500, 500});
  layout.beginHorizontal();
  layout.next({10, 5});
  // The inner row begins at x = 10, after the first piece, and closes as one piece 20 wide and 40
  // tall. The next piece of the outer row therefore starts at 10 + 20 = 30.
  layout.beginHorizontal();
  layout.next({20, 40});
  layout.endHorizontal();
  const gui::Rect c = layout.next({1, 1});
  layout.endHorizontal();
  // Both rows are closed by now, so this extra call must change nothing: y stays at the outer
  // row's height of 40 and x at 0.
  layout.endHorizontal();
  EXPECT_EQ(c.x, 30.f);
  EXPECT_EQ(layout.cursor().y, 40.f);
  EXPECT_EQ(layout.cursor().x, 0.f);
}

TEST(GuiLayout, NothingIsMeasuredOrDrawnOutsideAnOverlayFrame) {
  // No overlay exists in this test, so there is no font to measure with and the size is zero.
  EXPECT_EQ(gui::textSize("abc").x, 0.f);
  gui::Layout layout;
  EXPECT_EQ(layout.label("abc").width, 0.f);
  // Has no result to compare; the test passes if the call returns.
  gui::richLabel({0, 0, 10, 10}, "<color=red>x</color>");
}

// Draws `draw` in one overlay frame and returns the vertex colours of what it drew.
class RichTextTest : public testing_support::WorldFixture {
 protected:
  // Passes the GUI callback on to a function that each test can exchange, so drawing code can be
  // written inside the test.
  struct Drawer : Behaviour {
    std::function<void()> draw;
    void onGui() override {
      // Guards against a GUI pass before a test has supplied its function, since calling an empty
      // std::function throws.
      if (draw) draw();
    }
  };
  ImGuiOverlay overlay{{}};
  Drawer& drawer = world.createObject("drawer").addComponent<Drawer>();

  std::set<std::tuple<int, int, int>> colours(std::function<void()> draw) {
    drawer.draw = std::move(draw);
    frame();
    overlay.beginFrame({540, 960}, 1.0f / 60.0f, {});
    // Has to come between beginFrame and endFrame, because the GUI calls made by the drawer only
    // produce output inside an open overlay frame.
    world.sendGui();
    std::set<std::tuple<int, int, int>> seen;
    for (const auto& batch : overlay.endFrame())
      for (const auto& v : batch.vertices) seen.insert({v.color.r, v.color.g, v.color.b});
    return seen;
  }
};

TEST_F(RichTextTest, TagsColourTheirTextAndAreNotShown) {
  const auto seen = colours([] {
    // The inner colour applies until its own closing tag, which leaves "T:" white and the number
    // green. The size tag adds no colour of its own.
    gui::richLabel({10, 30, 400, 50}, "<size=24><color=white>T:<color=green>1.25</color></color></size>");
  });
  EXPECT_TRUE(seen.contains({255, 255, 255}));
  EXPECT_TRUE(seen.contains({0, 128, 0})) << "green is the web colour";
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(RichTextTest, TheSizeOfTaggedTextFollowsItsSizeTag) {
  glm::vec2 tagged{0.0f}, plain{0.0f}, literal{0.0f};
  // Used only for its open frame, as text measures zero outside one; the colours it returns are
  // ignored.
  colours([&] {
    tagged = gui::textSize("<size=40>ab</size>", {.fontSize = 20}, true);
    plain = gui::textSize("ab", {.fontSize = 40});
    literal = gui::textSize("<size=40>ab</size>", {.fontSize = 20}, false);
  });
  EXPECT_EQ(tagged, plain);
  // Half the tagged width is the width of "ab" at size 20, and the literal string has 18
  // characters at that size.
  EXPECT_GT(literal.x, tagged.x / 2) << "without rich text the tags are characters";
  EXPECT_EQ(literal.y, 20.f);
}

TEST_F(RichTextTest, AMalformedTagIsShownInTheBaseColour) {
  // The colour tag is never closed, so it must not take effect: white alone means that green was
  // not applied to the rest.
  const auto seen = colours([] { gui::richLabel({0, 0, 400, 50}, "<color=green>open", {.textColor = Color::white()}); });
  EXPECT_EQ(seen, (std::set<std::tuple<int, int, int>>{{255, 255, 255}}));
}

TEST_F(RichTextTest, AnOverflowingLabelRunsPastItsRectangle) {
  // Draws one frame like colours() but keeps the largest x of its vertices, which tells how far
  // the text reached.
  const auto rightmost = [this](std::function<void()> draw) {
    drawer.draw = std::move(draw);
    frame();
    overlay.beginFrame({540, 960}, 1.0f / 60.0f, {});
    world.sendGui();
    float right = 0;
    for (const auto& batch : overlay.endFrame())
      for (const auto& v : batch.vertices) right = std::max(right, v.position.x);
    return right;
  };
  const std::string text = "a label much wider than its box";
  // The box ends at 10 + 100 = 110, with half a pixel allowed for glyph edges. The overflowing
  // form must go far beyond that with the same text.
  EXPECT_LE(rightmost([&] { gui::label({10, 10, 100, 100}, text, {.fontSize = 30}); }), 110.5f);
  EXPECT_GT(rightmost([&] { gui::overflowingLabel({10, 10, 100, 100}, text, {.fontSize = 30}); }), 200.0f);
}

}  // namespace
}  // namespace engine
