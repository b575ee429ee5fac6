// Layout groups: padding, spacing, alignment, size control, inactive and ignored children,
// grids and content size fitters.
#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::ui {
namespace {

// Puts children under a 400×1000 panel, adds a layout component to it and compares the edges each
// child ends up with after a frame. Layout happens during frame(), so a changed setting shows only
// once another frame has run. The panel's pivot is at its centre, which puts its edges at ±200 and
// ±500, and the expected numbers are counted inwards from there. The last case instead counts
// layout passes, to show which changes ask for one.
class Layouts : public testing_support::UiFixture {
 protected:
  SceneObject& panel = element("Panel", canvas, {0, 0}, {400, 1000});

  // Makes a child whose preferred size is set apart from its actual one. When a group controls the
  // size, the 50×50 start gives way to the preferred values, so a result at the preferred size
  // shows that the group did set it.
  RectTransform& child(const std::string& name, float prefW, float prefH, glm::vec2 size = {50, 50}) {
    SceneObject& o = element(name, panel, {0, 0}, size);
    auto& le = o.addComponent<LayoutElement>();
    le.preferredWidthValue = prefW;
    le.preferredHeightValue = prefH;
    return rectOf(o);
  }
  // Edges of a child in the panel's space (pivot at the panel's centre).
  static glm::vec4 edges(RectTransform& rt) {
    // The local position is where the child's pivot sits, and its rect is measured from that
    // pivot, so the sum of the two gives edges in the panel's space.
    const glm::vec2 p(rt.transform().localPosition());
    const render::Rect r = rt.rect();
    return {p.x + r.x, p.y + r.y, p.x + r.xMax(), p.y + r.yMax()};  // left, bottom, right, top
  }
};

void expectEdges(const glm::vec4& actual, const glm::vec4& expected) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "edge " << i;
}

TEST_F(Layouts, VerticalGroupStacksWithPaddingAndSpacingAndSkipsInactiveChildren) {
  auto& group = panel.addComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom.
  group.padding = {10, 10, 20, 20};
  group.spacing = 5;
  group.childForceExpandHeight = false;
  RectTransform& a = child("A", 100, 100);
  RectTransform& hidden = child("Hidden", 100, 100);
  RectTransform& b = child("B", 100, 150);
  RectTransform& free = child("Free", 100, 100, {30, 30});
  free.getComponent<LayoutElement>()->ignoreLayout = true;
  free.setAnchoredPosition({7, 7});
  hidden.object().setActive(false);
  frame();
  // A starts 20 below the top edge at 500, so it spans 480 down to 380. The gap of 5 puts B's top
  // at 375: the hidden child takes up neither height nor a gap.
  expectEdges(edges(a), {-190, 380, 190, 480});  // width forced to the inner 380
  expectEdges(edges(b), {-190, 225, 190, 375});
  EXPECT_NEAR(free.anchoredPosition().x, 7.0f, 1e-4f);
  EXPECT_NEAR(free.size().x, 30.0f, 1e-4f);

  hidden.object().setActive(true);  // joins in sibling order
  frame();
  // The hidden child takes B's old place from 375 to 275, and after another gap B moves down to
  // 270.
  expectEdges(edges(hidden), {-190, 275, 190, 375});
  expectEdges(edges(b), {-190, 120, 190, 270});
}

TEST_F(Layouts, AlignmentPlacesLeftoverSpace) {
  struct Case {
    ChildAlignment alignment;
    float top;   // first child's top edge
    float left;  // its left edge (not width-controlled: 100 wide)
  };
  // The content is 20 + 100 + 5 + 100 + 20 = 245 high, which leaves 755 of the 1000. The middle
  // case puts half of that above A and the lower case all of it. On the right, A's left edge is
  // 200 - 10 - 100 = 90.
  const Case cases[] = {
      {ChildAlignment::UpperLeft, 480, -190},
      {ChildAlignment::MiddleCenter, 500 - (20 + (1000 - 245) * 0.5f), -50},
      {ChildAlignment::LowerRight, 500 - (20 + 755), 90},
  };
  auto& group = panel.addComponent<VerticalLayoutGroup>();
  group.padding = {10, 10, 20, 20};
  group.spacing = 5;
  group.childForceExpandHeight = false;
  group.childForceExpandWidth = false;
  group.childControlWidth = false;
  RectTransform& a = child("A", 100, 100, {100, 40});
  child("B", 100, 100, {100, 40});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    group.childAlignment = c.alignment;
    // The alignment is assigned as a field, so the panel is marked by hand to get a new pass
    // before the edges are read.
    rectOf(panel).markLayoutDirty();
    frame();
    const glm::vec4 e = edges(a);
    EXPECT_NEAR(e.w, c.top, 1e-3f);
    EXPECT_NEAR(e.x, c.left, 1e-3f);
    EXPECT_NEAR(e.z - e.x, 100.0f, 1e-3f);
  }
}

TEST_F(Layouts, HorizontalGroupSharesFlexibleSpace) {
  auto& group = panel.addComponent<HorizontalLayoutGroup>();
  group.spacing = 10;
  group.childForceExpandWidth = false;
  RectTransform& fixed = child("Fixed", 100, 50);
  RectTransform& flex = child("Flex", 50, 50);
  flex.getComponent<LayoutElement>()->flexibleWidthValue = 1;
  frame();
  expectEdges(edges(fixed), {-200, -500, -100, 500});
  // After the fixed 100 and the gap of 10, the flexible child has 290 left: its preferred 50 plus
  // all 240 spare.
  expectEdges(edges(flex), {-90, -500, 200, 500});  // takes all the spare width
}

TEST_F(Layouts, GridFillsRowsFromTheStartCorner) {
  auto& grid = panel.addComponent<GridLayoutGroup>();
  grid.cellSize = {100, 80};
  grid.spacing = {10, 20};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  grid.padding = {5, 0, 15, 0};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&rectOf(element("Cell" + std::to_string(i), panel, {0, 0}, {10, 10})));
  frame();
  // The first cell begins 5 in from the left and 15 down from the top. Columns step by 100 + 10
  // and rows by 80 + 20, so cell 3, in the second row and column, has its left edge at -195 + 110
  // = -85 and its top at 485 - 100 = 385.
  expectEdges(edges(*cells[0]), {-195, 405, -95, 485});
  expectEdges(edges(*cells[3]), {-85, 305, 15, 385});
  expectEdges(edges(*cells[4]), {-195, 205, -95, 285});

  grid.startCorner = GridLayoutGroup::Corner::UpperRight;
  rectOf(panel).markLayoutDirty();
  frame();
  // Filling from the right puts the first cell in the second column, while the block of columns
  // stays where it was.
  expectEdges(edges(*cells[0]), {-85, 405, 15, 485});
}

TEST_F(Layouts, ContentSizeFitterTakesTheGroupsPreferredHeight) {
  auto& group = panel.addComponent<VerticalLayoutGroup>();
  group.padding = {0, 0, 10, 10};
  group.spacing = 4;
  auto& fitter = panel.addComponent<ContentSizeFitter>();
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  child("A", 100, 60);
  child("B", 100, 60);
  frame();
  EXPECT_NEAR(rectOf(panel).size().y, 10 + 60 + 4 + 60 + 10, 1e-3f);
  // Adding a child is enough to bring on a new layout, with no marking by hand. Three children
  // have two gaps, hence the 8 in the sum.
  child("C", 100, 60);
  frame();
  EXPECT_NEAR(rectOf(panel).size().y, 10 + 60 * 3 + 8 + 10, 1e-3f);
}

// Counts the passes that reach it, somewhere else on the canvas.
class PassCounter : public Component, public LayoutController {
 public:
  int passes = 0;
  // Only the horizontal step counts, so a pass that runs both steps adds one.
  void setLayoutHorizontal() override { ++passes; }
  void setLayoutVertical() override {}
};

// A move that leaves an element's rectangle as it was asks for no layout pass, unless a layout
// group places that element: the group must put it back where it belongs.
TEST_F(Layouts, OnlyChangesThatLayoutReadsAskForAPass) {
  auto& group = panel.addComponent<VerticalLayoutGroup>();
  group.childForceExpandHeight = false;
  RectTransform& stacked = child("Stacked", 100, 100);
  SceneObject& free = element("Free", canvas, {300, 300}, {40, 40});
  SceneObject& inner = element("Inner", free, {0, 0}, {10, 10});
  // The counter sits outside both the panel and the free element, so it shows whether a pass ran
  // on the canvas at all, not just in the changed part.
  auto& counter = element("Counter", canvas, {0, 0}, {10, 10}).addComponent<PassCounter>();
  frame();
  const glm::vec2 stackedAt = stacked.anchoredPosition();

  struct Case {
    const char* name;
    std::function<void()> change;
    bool pass;
  };
  // The cases run in order on the same objects, each starting from what the one before left. The
  // second keeps x and y and changes only the depth, and the third repeats the rectangle Inner was
  // created with.
  const Case cases[] = {
      {"move of a free element", [&] { rectOf(free).setAnchoredPosition({310, 320}); }, false},
      {"3D move of a free element", [&] { rectOf(free).setAnchoredPosition3D({310, 320, 5}); }, false},
      {"same rectangle set again", [&] { rectOf(inner).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10}); }, false},
      {"resize of a free element", [&] { rectOf(free).setSizeDelta({60, 60}); }, true},
      {"pivot of a free element", [&] { rectOf(free).setPivot({0, 0}); }, true},
      {"move of a group's child", [&] { stacked.setAnchoredPosition({123, 456}); }, true},
  };
  for (const Case& c : cases) {
    const int before = counter.passes;
    c.change();
    frame();
    // Tests only whether the count grew, as the number of passes a change takes is not the point
    // here.
    EXPECT_EQ(counter.passes > before, c.pass) << c.name;
  }
  EXPECT_EQ(stacked.anchoredPosition(), stackedAt) << "the group put its child back";
}

}  // namespace
}  // namespace engine::ui
