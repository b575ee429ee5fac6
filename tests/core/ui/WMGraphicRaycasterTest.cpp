// The top-most raycaster: one hit per canvas, the greatest depth, ties to the first in order;
// the skip rules; reversed graphics; and a world-space canvas hit through a camera.
#include "core/ui/UIRayCast.h"
#include "core/ui/WMGraphicRaycaster.h"
#include "support/WorldFixture.h"

#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace core_testing {
namespace {

using engine::ui::Graphic;
using engine::ui::Image;
using engine::ui::PointerEventData;
using engine::ui::RaycastResult;

// A 540 × 960 screen-space canvas of 1080 × 1920 units: one pixel is two units.
class WMGraphicRaycasterTest : public testing_support::WorldFixture {
 protected:
  engine::SceneObject& canvasObject = engine::ui::createCanvas(world);
  engine::ui::Canvas& canvas = *canvasObject.getComponent<engine::ui::Canvas>();
  WMGraphicRaycaster& raycaster = canvasObject.addComponent<WMGraphicRaycaster>();

  // Anchors and pivot all sit at the middle, so centre is an offset in canvas units from the
  // canvas centre and size is the full width and height. Later calls make later siblings, which
  // are drawn on top and get the greater depth.
  Image& image(const std::string& name, glm::vec2 centre, glm::vec2 size) {
    engine::SceneObject& o = engine::ui::createElement(world, name, canvasObject);
    engine::ui::rectOf(o).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, centre, size);
    return o.addComponent<Image>();
  }
  // Canvas units from the centre, as screen pixels.
  static glm::vec2 screen(glm::vec2 units) { return glm::vec2(270, 480) + units * 0.5f; }

  // Goes through the instance method, so the raycaster uses its own canvas and collects the
  // graphics itself. The list starts empty on each call, which lets the tests compare the whole
  // result.
  std::vector<RaycastResult> cast(glm::vec2 units) {
    PointerEventData data;
    data.position = screen(units);
    std::vector<RaycastResult> results;
    raycaster.Raycast(data, results);
    return results;
  }
  // A result without an object shows up as "?" instead of being dereferenced, so a bad hit fails
  // the comparison rather than crashing the test.
  static std::vector<std::string> names(const std::vector<RaycastResult>& results) {
    std::vector<std::string> out;
    for (const RaycastResult& r : results) out.push_back(r.object ? r.object->name() : "?");
    return out;
  }
};

TEST_F(WMGraphicRaycasterTest, OnlyTheGraphicDrawnLastIsReported) {
  image("Back", {0, 0}, {400, 400});
  image("Front", {100, 0}, {400, 400});
  // Back covers x from -200 to 200 and Front from -100 to 300, so x = 50 lies in both and only
  // depth can decide.
  const std::vector<RaycastResult> hits = cast({50, 0});
  EXPECT_EQ(names(hits), std::vector<std::string>{"Front"});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].module, &raycaster);
  EXPECT_EQ(hits[0].depth, 1);
  // A screen-space hit has no ray to measure along, so its distance is zero. The world-space tests
  // below expect a real one.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].screenPosition, screen({50, 0}));

  // The base raycaster reports both for the same point.
  std::vector<Graphic*> graphics;
  std::vector<Graphic*> all;
  engine::ui::collectGraphics(canvas, graphics);
  engine::ui::GraphicRaycaster::raycast(canvas, screen({50, 0}), graphics, all);
  EXPECT_EQ(all.size(), 2u);

  EXPECT_EQ(names(cast({-150, 0})), std::vector<std::string>{"Back"});  // only Back there
  // x = 400 is past Front's right edge at 300, so neither image is under the point.
  EXPECT_TRUE(cast({400, 400}).empty());
}

TEST_F(WMGraphicRaycasterTest, ResultsAreAppendedWithTheirIndexAndSortingOrder) {
  image("Button", {0, 0}, {200, 200});
  canvas.setSortingOrder(7);
  PointerEventData data;
  data.position = screen({0, 0});
  // Two placeholder entries stand for hits already reported by other raycasters. The new hit must
  // land behind them, and its index is its place in the shared list, 2, not its place among this
  // canvas's own hits.
  std::vector<RaycastResult> results(2);
  raycaster.Raycast(data, results);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[2].index, 2);
  EXPECT_EQ(results[2].sortingOrder, 7);
  EXPECT_EQ(results[2].graphic->object().name(), "Button");
}

TEST_F(WMGraphicRaycasterTest, EqualDepthGoesToTheFirstInOrder) {
  Image& a = image("A", {0, 0}, {200, 200});
  Image& b = image("B", {0, 0}, {200, 200});
  Image& c = image("C", {0, 0}, {200, 200});
  // Depths are set by hand because siblings would otherwise get different ones. A and B tie at 4
  // while C stays below them, and C comes first in the first list to show that order alone does
  // not win.
  a.setDepth(4);
  b.setDepth(4);
  c.setDepth(2);
  std::vector<Graphic*> hits;
  WMGraphicRaycaster::Raycast(canvas, nullptr, screen({0, 0}), {&c, &a, &b}, hits);
  EXPECT_EQ(hits, std::vector<Graphic*>{&a});
  // The list still holds A from the call before, yet B alone is expected: this static overload
  // replaces the contents, while the instance method appends.
  WMGraphicRaycaster::Raycast(canvas, nullptr, screen({0, 0}), {&b, &a, &c}, hits);
  EXPECT_EQ(hits, std::vector<Graphic*>{&b});
  // With B at 5 there is no tie left, so B wins although A comes before it in the list.
  b.setDepth(5);
  WMGraphicRaycaster::Raycast(canvas, nullptr, screen({0, 0}), {&c, &a, &b}, hits);
  EXPECT_EQ(hits, std::vector<Graphic*>{&b});
}

TEST_F(WMGraphicRaycasterTest, SkippedGraphicsLeaveTheOneBelow) {
  Image& below = image("Below", {0, 0}, {400, 400});
  Image& top = image("Top", {0, 0}, {400, 400});
  below.setDepth(1);
  // Each case breaks one condition for Top while Below stays hittable. Lambdas without captures
  // convert to plain function pointers, so the table needs no std::function.
  const struct {
    const char* name;
    void (*change)(Image&);
  } cases[] = {
      {"not drawn", [](Image& g) { g.setDepth(-1); }},
      {"not a raycast target", [](Image& g) { g.raycastTarget = false; }},
      {"disabled", [](Image& g) { g.setEnabled(false); }},
      {"elsewhere", [](Image& g) { engine::ui::rectOf(g.object()).setAnchoredPosition({900, 0}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Top is shared by all cases, so whatever a case may have changed is restored first. Without
    // this, one case's change would hide Top in the next.
    top.setDepth(2);
    top.raycastTarget = true;
    top.setEnabled(true);
    engine::ui::rectOf(top.object()).setAnchoredPosition({0, 0});
    std::vector<Graphic*> hits;
    WMGraphicRaycaster::Raycast(canvas, nullptr, screen({0, 0}), {&below, &top}, hits);
    // Shows that Top wins before the change, so the switch to Below can only come from the change
    // itself.
    ASSERT_EQ(hits, std::vector<Graphic*>{&top});
    c.change(top);
    WMGraphicRaycaster::Raycast(canvas, nullptr, screen({0, 0}), {&below, &top}, hits);
    EXPECT_EQ(hits, std::vector<Graphic*>{&below});
  }
}

TEST_F(WMGraphicRaycasterTest, NothingWithoutACanvasOrGraphicsOrOffScreen) {
  EXPECT_TRUE(cast({0, 0}).empty());  // a canvas with no graphics
  image("Button", {0, 0}, {1080, 1920});
  PointerEventData data;
  std::vector<RaycastResult> results;
  // The screen runs from 0 to 540 and 0 to 960 pixels, and the button fills it. Both points are
  // one pixel outside, the first in x and the second in y.
  data.position = {-1, 100};
  raycaster.Raycast(data, results);
  data.position = {100, 961};
  raycaster.Raycast(data, results);
  EXPECT_TRUE(results.empty());

  // With no Canvas on its object the raycaster has nothing to search: it must return without
  // touching the list, and canvas() gives null.
  engine::SceneObject& bare = world.createObject("NoCanvas");
  auto& lonely = bare.addComponent<WMGraphicRaycaster>();
  data.position = {100, 100};
  lonely.Raycast(data, results);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(lonely.canvas(), nullptr);
}

TEST_F(WMGraphicRaycasterTest, AReversedTopGraphicIsDroppedWhenAsked) {
  image("Back", {0, 0}, {400, 400});
  Image& front = image("Front", {0, 0}, {400, 400});
  // The image turns about its central pivot, so its rectangle still covers the tested point and
  // only its facing changes.
  front.transform().setLocalEulerAngles({0, 180, 0});
  EXPECT_TRUE(cast({0, 0}).empty());  // the top hit faces away; nothing below is tried
  raycaster.ignoreReversedGraphics = false;
  EXPECT_EQ(names(cast({0, 0})), std::vector<std::string>{"Front"});
}

TEST_F(WMGraphicRaycasterTest, AnInvisibleTargetCatchesTheTouch) {
  image("Button", {0, 0}, {400, 400});
  engine::SceneObject& catcher = engine::ui::createElement(world, "Catcher", canvasObject);
  // Anchors at opposite corners with a zero size stretch the element over the whole canvas, 540 by
  // 960 units each way from the centre. That is why it is hit at (500, 900), far outside the
  // button.
  engine::ui::rectOf(catcher).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  catcher.addComponent<UIRayCast>();
  EXPECT_EQ(names(cast({0, 0})), std::vector<std::string>{"Catcher"});
  EXPECT_EQ(names(cast({500, 900})), std::vector<std::string>{"Catcher"});
}

// --- a world-space canvas seen by a camera ------------------------------------------------------

class WorldSpaceRaycastTest : public WMGraphicRaycasterTest {
 protected:
  // Members are built in this order after the base fixture, so the panel is created while the
  // canvas is still in screen space. The constructor body then turns the canvas into a world-space
  // one.
  engine::SceneObject& cameraObject = world.createObject("Camera");
  engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
  Image& panel = image("Panel", {0, 0}, {200, 200});  // 2 × 2 world units

  void placeCanvas(float z) { engine::ui::rectOf(canvasObject).setAnchoredPosition3D({0, 0, z}); }

  WorldSpaceRaycastTest() {
    canvas.setRenderMode(engine::ui::RenderMode::WorldSpace);
    // Shrinks canvas units to world units: the panel's 200 units times 0.01 make 2.
    canvasObject.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    placeCanvas(0);
    // With the canvas at z = 0 and the camera at z = -10 looking along +z, the ray through the
    // screen centre meets the panel after 10 units.
    cameraObject.transform().setLocalPosition({0, 0, -10});
  }
};

TEST_F(WorldSpaceRaycastTest, TheHitCarriesTheDistanceAlongTheRay) {
  raycaster.TargetCamera = &camera;
  PointerEventData data;
  data.position = {270, 480};
  std::vector<RaycastResult> results;
  raycaster.Raycast(data, results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_NEAR(results[0].distance, 10.0f, 1e-3f);
  EXPECT_EQ(results[0].object->name(), "Panel");

  results.clear();
  data.position = {270 + 150, 480};  // about 1.8 units right of the panel's centre
  raycaster.Raycast(data, results);
  EXPECT_TRUE(results.empty());
}

TEST_F(WorldSpaceRaycastTest, GraphicsBehindTheCameraOrBeyondItsFarPlaneAreMissed) {
  raycaster.TargetCamera = &camera;
  PointerEventData data;
  data.position = {270, 480};
  std::vector<RaycastResult> results;
  // The camera stands at z = -10, so -20 is behind it and 2000 is 2010 units ahead, past the
  // default far plane.
  for (float z : {-20.0f, 2000.0f}) {
    placeCanvas(z);
    raycaster.Raycast(data, results);
    EXPECT_TRUE(results.empty()) << z;
  }
  // The canvas is still at z = 2000 from the loop's last pass, so only the far plane changes here.
  // The same cast now hits at 2000 + 10 = 2010, with a wider tolerance for float precision at that
  // range.
  camera.settings.farClip = 5000.0f;
  raycaster.Raycast(data, results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_NEAR(results[0].distance, 2010.0f, 0.1f);
}

TEST_F(WorldSpaceRaycastTest, TheCameraFallsBackToTheMainOneAndIsKept) {
  EXPECT_EQ(raycaster.eventCamera(), nullptr);  // no camera tagged main yet
  cameraObject.setTag("MainCamera");
  EXPECT_EQ(raycaster.eventCamera(), &camera);
  EXPECT_EQ(raycaster.TargetCamera.get(), &camera);
  // Removing the tag shows that the camera found earlier was stored in TargetCamera and is not
  // looked up again.
  cameraObject.setTag("Untagged");
  EXPECT_EQ(raycaster.eventCamera(), &camera);

  canvas.setRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
  // The stored camera is cleared and the main tag put back, so the null below comes from the
  // render mode and not from a lack of cameras.
  raycaster.TargetCamera.reset();
  cameraObject.setTag("MainCamera");
  EXPECT_EQ(raycaster.eventCamera(), nullptr);  // screen canvases are hit in pixels
}

}  // namespace
}  // namespace core_testing
