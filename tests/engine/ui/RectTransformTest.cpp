// Rectangle layout: anchors, pivots, sizes and offsets against expected rects and corners.
#include "support/WorldFixture.h"

#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::ui {
namespace {

using testing_support::WorldFixture;

// Compares local rects, world corners, offsets and canvas scales with expected numbers, within a
// tolerance of a thousandth for vectors. The layout tests place a child in a 400×300 root and
// derive every expected value from that size. Several of them change an ancestor or a parent link
// after a first read and read again with no frame between, so a stale kept rect would show. The
// canvas tests feed window sizes to a canvas, or to a scaler directly, and check the resulting
// scale and size.
void expectVec(glm::vec2 actual, glm::vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class RectLayout : public WorldFixture {
 protected:
  // A 400×300 parent with its pivot at its centre, at the world origin.
  SceneObject& root = world.createObject("Root");
  RectTransform& rootRect = root.addComponent<RectTransform>();
  SceneObject& child = createElement(world, "Child", root);
  RectTransform& rt = rectOf(child);

  // With the centred pivot the root spans x from -200 to 200 and y from -150 to 150; the world
  // numbers in these tests are counted from those edges.
  void SetUp() override { rootRect.setSizeDelta({400, 300}); }
};

// A row holds the five arguments of RectTransform::set, then what must come out of them. The rect
// is measured from the element's own pivot, the local position from the parent's pivot, and each
// offset from the anchor corner it belongs to.
struct RectCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  render::Rect rect;          // local
  glm::vec2 localPosition;
  // The root is neither moved nor scaled in the table test, so these equal the local position plus
  // the rect's corners.
  glm::vec2 worldMin, worldMax;
  glm::vec2 offsetMin, offsetMax;
};

TEST_F(RectLayout, TableOfAnchorPivotSizeCases) {
  // The last row traced in x: anchors .25 to .75 span 200 of the 400 units, and a size delta of 10
  // makes the width 210. The pivot at 1 puts the rect's left edge at -210. The pivot's reference
  // point lies at .75 of the parent, x = 100, and the anchored position of 5 moves it to 105. The
  // offsets are then 5 - 10 = -5 and 5.
  const RectCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50},
       {-50, -25, 100, 50}, {0, 0}, {-50, -25}, {50, 25}, {-50, -25}, {50, 25}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
       {0, 0, 100, 50}, {-190, -130}, {-190, -130}, {-90, -80}, {10, 20}, {110, 70}},
      {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 30},
       {-40, -30, 40, 30}, {195, 145}, {155, 115}, {195, 145}, {-45, -35}, {-5, -5}},
      {"stretched both ways with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40},
       {-190, -130, 380, 260}, {0, 0}, {-190, -130}, {190, 130}, {10, 20}, {-10, -20}},
      {"stretched along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 60},
       {-200, -60, 400, 60}, {0, 140}, {-200, 80}, {200, 140}, {0, -70}, {0, -10}},
      {"partial stretch, off-centre pivot", {.25f, .5f}, {.75f, .5f}, {1, 0}, {5, 5}, {10, 40},
       {-210, 0, 210, 40}, {105, 5}, {-105, 5}, {105, 45}, {-5, 5}, {5, 45}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One child serves all rows; as each row sets all five inputs, nothing carries over from the
    // row before.
    rt.set(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    const render::Rect r = rt.rect();
    EXPECT_NEAR(r.x, c.rect.x, 1e-3f);
    EXPECT_NEAR(r.y, c.rect.y, 1e-3f);
    EXPECT_NEAR(r.width, c.rect.width, 1e-3f);
    EXPECT_NEAR(r.height, c.rect.height, 1e-3f);
    expectVec(glm::vec2(child.transform().localPosition()), c.localPosition, "local position");
    const auto corners = rt.worldCorners();
    expectVec(glm::vec2(corners[0]), c.worldMin, "bottom-left");
    // Mixing the minimum of one axis with the maximum of the other pins the corner order:
    // clockwise from the bottom left.
    expectVec(glm::vec2(corners[1]), {c.worldMin.x, c.worldMax.y}, "top-left");
    expectVec(glm::vec2(corners[2]), c.worldMax, "top-right");
    expectVec(glm::vec2(corners[3]), {c.worldMax.x, c.worldMin.y}, "bottom-right");
    expectVec(rt.offsetMin(), c.offsetMin, "offsetMin");
    expectVec(rt.offsetMax(), c.offsetMax, "offsetMax");
  }
}

TEST_F(RectLayout, OffsetsMoveOneEdgeOnly) {
  rt.set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  rt.setOffsetMin({10, 20});
  rt.setOffsetMax({-30, -40});
  // Counted from the root's edges: -200 + 10, -150 + 20, 200 - 30 and 150 - 40. Each setter has to
  // change size and position together, or the opposite edge would move too.
  const render::Rect world = rt.screenRect();
  EXPECT_NEAR(world.x, -190, 1e-3f);
  EXPECT_NEAR(world.y, -130, 1e-3f);
  EXPECT_NEAR(world.xMax(), 170, 1e-3f);
  EXPECT_NEAR(world.yMax(), 110, 1e-3f);
  expectVec(rt.offsetMin(), {10, 20}, "offsetMin kept");
  expectVec(rt.offsetMax(), {-30, -40}, "offsetMax kept");
}

TEST_F(RectLayout, SizeWithCurrentAnchorsAccountsForTheAnchoredSpan) {
  // The anchors span 200×300 of the root. A wanted size of 50×120 therefore needs a size delta of
  // 50 - 200 = -150 and 120 - 300 = -180.
  rt.set({0, 0}, {0.5f, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  rt.setSizeWithCurrentAnchors(Axis::Horizontal, 50);
  rt.setSizeWithCurrentAnchors(Axis::Vertical, 120);
  expectVec(rt.size(), {50, 120}, "size");
  expectVec(rt.sizeDelta(), {-150, -180}, "sizeDelta");
}

TEST_F(RectLayout, ThirdDimensionOfTheAnchoredPositionIsTheLocalZ) {
  rt.setAnchoredPosition3D({3, 4, 7});
  EXPECT_FLOAT_EQ(child.transform().localPosition().z, 7.0f);
  expectVec(rt.anchoredPosition(), {3, 4}, "xy");
  // The two-component setter must leave the z of 7 set earlier alone.
  rt.setAnchoredPosition({1, 2});
  EXPECT_FLOAT_EQ(rt.anchoredPosition3D().z, 7.0f);
}

TEST_F(RectLayout, NestedRectsFollowAResizedAndMovedAncestor) {
  rt.set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -100});  // 300×200 inside the root
  SceneObject& grand = createElement(world, "Grand", child);
  RectTransform& g = rectOf(grand);
  g.set({1, 0}, {1, 0}, {1, 0}, {0, 0}, {20, 10});  // 20×10 in the child's bottom-right corner

  auto expectGrand = [&](glm::vec2 min, glm::vec2 max) {
    const auto corners = g.worldCorners();
    expectVec(glm::vec2(corners[0]), min, "grand bottom-left");
    expectVec(glm::vec2(corners[2]), max, "grand top-right");
  };
  // The child's right edge is at 150 and its bottom at -100. The grandchild's bottom-right pivot
  // sits on that corner, so it reaches 20 to the left and 10 up.
  expectGrand({130, -100}, {150, -90});

  // Only the root is touched, two levels above the rect being read, so the change has to reach the
  // grandchild through the stretched child.
  rootRect.setSizeDelta({600, 500});  // the child now spans 500×400
  expectGrand({230, -200}, {250, -190});

  root.transform().setLocalPosition({100, 50, 0});
  root.transform().setLocalScale({2, 2, 1});
  // Scale applies before the move: 230 × 2 + 100 = 560 and -200 × 2 + 50 = -350.
  expectGrand({560, -350}, {600, -330});
  EXPECT_TRUE(g.containsScreenPoint({580, -340}));
  // 540 lies left of the rect's edge at 560, while the y is the same as in the hit above.
  EXPECT_FALSE(g.containsScreenPoint({540, -340}));
}

// A rect is kept between reads; every change of what it is measured against must show in the
// next read, without a frame in between.
TEST_F(RectLayout, KeptRectFollowsNewParentsAndRectsComingAndGoing) {
  // root (400×300) → holder (no RectTransform) → stretched (fills its parent's rect, else 0×0);
  // other: 120×80 under the root.
  struct Scene {
    SceneObject& holder;
    SceneObject& other;
    SceneObject& stretched;
  };
  struct Case {
    const char* name;
    bool active;  // whether the measured element is active when the change happens
    std::function<void(Scene&)> change;
    // Expected size of the stretched element after the change.
    glm::vec2 size;
  };
  const auto addRect = [](Scene& at) { at.holder.addComponent<RectTransform>().setSizeDelta({30, 20}); };
  const auto moveUnderOther = [](Scene& at) { at.stretched.setParent(&at.other, false); };
  // In the first row the holder, which has no rect, stands between the root and the stretched
  // element, so resizing the root must leave the size at 0×0. The other rows give the element a
  // sized parent, once while active and once while inactive.
  const Case cases[] = {
      {"ancestor resized", true, [&](Scene&) { rootRect.setSizeDelta({50, 60}); }, {0, 0}},
      {"rect added to the parent", true, addRect, {30, 20}},
      {"rect added to the parent while inactive", false, addRect, {30, 20}},
      {"moved under a sized parent", true, moveUnderOther, {120, 80}},
      {"moved while inactive", false, moveUnderOther, {120, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene at{world.createObject("Holder", &root), createElement(world, "Other", root), world.createObject("Stretched")};
    at.stretched.setParent(&at.holder, false);
    RectTransform& s = at.stretched.addComponent<RectTransform>();
    s.set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    rectOf(at.other).setSizeDelta({120, 80});
    // Besides checking the start, this read makes the element keep a rect, which the change must
    // then invalidate.
    expectVec(s.size(), {0, 0}, "before");
    if (!c.active) at.stretched.setActive(false);
    c.change(at);
    // Read before reactivation, so that a rect refreshed only on becoming active would fail here.
    if (!c.active) expectVec(s.size(), c.size, "inactive");
    at.stretched.setActive(true);
    expectVec(s.size(), c.size, "after");
    // The first row shrinks the root; the next row needs it at its usual size.
    rootRect.setSizeDelta({400, 300});
    at.holder.destroy();
    at.other.destroy();
    at.stretched.destroy();
    // Lets the destroys take effect before the next row creates its objects.
    frame();
  }
}

TEST_F(RectLayout, KeptRectForgetsADestroyedParentRect) {
  SceneObject& holder = world.createObject("Holder", &root);
  RectTransform& holderRect = holder.addComponent<RectTransform>();
  holderRect.setSizeDelta({30, 20});
  RectTransform& s = rectOf(createElement(world, "Stretched", holder));
  s.set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  expectVec(s.size(), {30, 20}, "under the rect");
  // The component still exists until the frame ends, yet the child must stop measuring itself
  // against it at once.
  holderRect.destroy();
  expectVec(s.size(), {0, 0}, "once its destroy is called");
  frame();
  expectVec(s.size(), {0, 0}, "once it is gone");
}

// The canvas size is the window divided by the scale, so 1080×2340 at 1.21875 gives a height of
// 1920.
struct ScaleCase {
  glm::vec2 window;
  float match;
  float scale;
  glm::vec2 canvasSize;
};

class CanvasScaling : public WorldFixture {};

TEST_F(CanvasScaling, ReferenceResolutionMapsToTheWindow) {
  // Against a 1080×1920 reference, a 1080×2340 window has a width ratio of 1 and a height ratio of
  // 1.21875. Match 0 takes the first and match 1 the second. Match 0.5 gives their geometric mean,
  // √1.21875 ≈ 1.10397, not the plain average 1.109375.
  const ScaleCase cases[] = {
      {{540, 960}, 0.0f, 0.5f, {1080, 1920}},
      {{540, 960}, 1.0f, 0.5f, {1080, 1920}},
      {{1080, 1920}, 0.5f, 1.0f, {1080, 1920}},
      {{1080, 2340}, 0.0f, 1.0f, {1080, 2340}},
      {{1080, 2340}, 1.0f, 1.21875f, {1080 / 1.21875f, 1920}},
      {{1080, 2340}, 0.5f, 1.1039701f, {1080 / 1.1039701f, 2340 / 1.1039701f}},
  };
  SceneObject& canvasObject = createCanvas(world);
  Canvas& canvas = *canvasObject.getComponent<Canvas>();
  SceneObject& full = createElement(world, "Full", canvasObject);
  rectOf(full).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " match " << c.match);
    canvasObject.getComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    // The last three rows pass the same window with another match, so the canvas may not keep its
    // scale merely because the window size is equal.
    canvas.setScreenSize(c.window);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    expectVec(canvas.rectTransform().size(), c.canvasSize, "canvas size");
    // A fully stretched child covers the window in screen pixels.
    const render::Rect screen = rectOf(full).screenRect();
    expectVec(screen.min(), {0, 0}, "screen min");
    expectVec(screen.max(), c.window, "screen max");
  }
}

// The scaler keeps its last answer; each setting and the window must make it anew, so a scaler
// asked once and then changed answers as a fresh one with the changed settings.
TEST_F(CanvasScaling, ScaleFollowsEveryChangeAfterAnAsk) {
  struct Change {
    const char* name;
    // The window comes by reference so that a row can alter it in place of a scaler field.
    std::function<void(CanvasScaler&, glm::vec2&)> apply;
  };
  const Change changes[] = {
      {"window", [](CanvasScaler&, glm::vec2& window) { window = {1080, 2340}; }},
      {"match", [](CanvasScaler& s, glm::vec2&) { s.matchWidthOrHeight = 1.0f; }},
      {"reference", [](CanvasScaler& s, glm::vec2&) { s.referenceResolution = {720, 1280}; }},
      {"mode", [](CanvasScaler& s, glm::vec2&) { s.scaleMode = CanvasScaler::ScaleMode::ConstantPixelSize; }},
      {"factor",
       [](CanvasScaler& s, glm::vec2&) {
         s.scaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
         s.scaleFactor = 3.0f;
       }},
  };
  for (const Change& c : changes) {
    SceneObject& o = world.createObject(c.name);
    auto& asked = o.addComponent<CanvasScaler>();
    // This scaler gets the same change but is first asked after it, so it has no earlier answer to
    // fall back on.
    auto& fresh = o.addComponent<CanvasScaler>();
    glm::vec2 window{540, 1170};  // narrower than the reference: width and height disagree
    // Match 0 uses the width alone: 540 / 1080 = 0.5. The height ratio would be 1170 / 1920 =
    // 0.609375.
    asked.matchWidthOrHeight = fresh.matchWidthOrHeight = 0.0f;
    ASSERT_FLOAT_EQ(asked.computeScale(window), 0.5f) << c.name;
    // The second call changes a throwaway copy; both scalers are then asked about the window
    // altered by the first.
    glm::vec2 ignored = window;
    c.apply(asked, window);
    c.apply(fresh, ignored);
    EXPECT_EQ(asked.computeScale(window), fresh.computeScale(window)) << c.name;
    // A change that left the scale at 0.5 would let a stale answer pass the comparison above.
    EXPECT_NE(asked.computeScale(window), 0.5f) << c.name << " changes the scale";
  }
}

TEST_F(CanvasScaling, ConstantPixelSizeAndNestedSortOrder) {
  SceneObject& canvasObject = createCanvas(world);
  auto& scaler = *canvasObject.getComponent<CanvasScaler>();
  scaler.scaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2.0f;
  Canvas& canvas = *canvasObject.getComponent<Canvas>();
  canvas.setScreenSize({540, 960});
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  expectVec(canvas.rectTransform().size(), {270, 480}, "canvas size");

  canvas.setSortingOrder(3);
  SceneObject& inner = createElement(world, "Inner", canvasObject);
  Canvas& nested = inner.addComponent<Canvas>();
  nested.setSortingOrder(9);
  EXPECT_FALSE(nested.isRootCanvas());
  EXPECT_EQ(&nested.rootCanvas(), &canvas);
  // A nested canvas sorts with its root, so its own order of 9 has no effect until overriding is
  // switched on.
  EXPECT_EQ(nested.effectiveSortingOrder(), 3);
  nested.setOverrideSorting(true);
  EXPECT_EQ(nested.effectiveSortingOrder(), 9);
}

}  // namespace
}  // namespace engine::ui
