// Raycasts, masks, canvas groups, click bubbling and drag events through scripted input.
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Mask.h"

#include <gmock/gmock.h>

namespace engine::ui {
namespace {

using testing::ElementsAre;

// Writes every event it hears, prefixed with its object's name.
class Listener : public Behaviour,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
 public:
  // Several listeners can write to the same vector, which gives one list with the order of events
  // across objects, not just within each.
  explicit Listener(std::vector<std::string>& log) : log_(log) {}
  void onPointerDown(PointerEventData&) override { log_.push_back(object().name() + " down"); }
  void onPointerUp(PointerEventData&) override { log_.push_back(object().name() + " up"); }
  void onPointerClick(PointerEventData& d) override {
    // The click line also names the object under the pointer, so a click that bubbled reads
    // differently from a direct one, as in "Panel click Icon".
    log_.push_back(object().name() + " click " + d.pointerCurrentRaycast.object->name());
  }
  void onPointerEnter(PointerEventData&) override { log_.push_back(object().name() + " enter"); }
  void onPointerExit(PointerEventData&) override { log_.push_back(object().name() + " exit"); }

 private:
  std::vector<std::string>& log_;
};

// Counts clicks and hears nothing else, for cases that only ask which object got the click.
class ClickOnly : public Behaviour, public PointerClickHandler {
 public:
  int clicks = 0;
  void onPointerClick(PointerEventData&) override { ++clicks; }
};

// Records the stages of a drag in order and sums the movement, so a test can check both the
// sequence and the distance covered.
class Dragger : public Behaviour,
                public InitializePotentialDragHandler,
                public BeginDragHandler,
                public DragHandler,
                public EndDragHandler {
 public:
  std::vector<std::string> events;
  glm::vec2 total{0.0f};
  void onInitializePotentialDrag(PointerEventData&) override { events.push_back("init"); }
  void onBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void onDrag(PointerEventData& d) override {
    // Consecutive drag events are stored as one entry, so the expected list does not depend on how
    // many moves the script makes. The sum below still takes in each of them.
    if (events.empty() || events.back() != "drag") events.push_back("drag");
    total += d.delta;
  }
  void onEndDrag(PointerEventData&) override { events.push_back("end"); }
};

class EventRouting : public testing_support::UiFixture {
 protected:
  std::vector<std::string> log;
};

TEST_F(EventRouting, ClickOnAChildImageBubblesToTheAncestorWithAHandler) {
  SceneObject& panel = element("Panel", canvas, {0, 0}, {600, 600});
  panel.addComponent<Listener>(log);
  Image& icon = image("Icon", panel, {100, 100}, {200, 200});
  (void)icon;
  frame();
  tap({100, 100});
  // The icon has no handler, so the panel above it gets the whole sequence. The finger is gone
  // after the tap, so the exit follows the click without any further move.
  EXPECT_THAT(log, ElementsAre("Panel enter", "Panel down", "Panel up", "Panel click Icon", "Panel exit"));
}

TEST_F(EventRouting, TopMostGraphicWinsAndReleaseElsewhereIsNoClick) {
  auto& back = image("Back", canvas, {0, 0}, {400, 400}).object().addComponent<ClickOnly>();
  // Made after Back under the same parent, so it is drawn over it and is the one hit where the two
  // overlap.
  auto& front = image("Front", canvas, {0, 0}, {200, 200}).object().addComponent<ClickOnly>();
  frame();
  tap({0, 0});
  EXPECT_EQ(front.clicks, 1);
  EXPECT_EQ(back.clicks, 0);
  // Front reaches only 100 from the centre and Back 200, so 150 is on Back alone.
  tap({150, 150});  // only the back one is there
  EXPECT_EQ(back.clicks, 1);

  script.press(screen({0, 0}));
  script.release(screen({150, 150}));  // lifted over another object: no click for either
  frame(3);
  EXPECT_EQ(front.clicks, 1);
  EXPECT_EQ(back.clicks, 1);
}

TEST_F(EventRouting, RaycastTargetOffAndHiddenObjectsAreSeeThrough) {
  auto& back = image("Back", canvas, {0, 0}, {400, 400}).object().addComponent<ClickOnly>();
  // Glass and Hidden both come after Back and cover it fully, so either would take the tap if it
  // still counted as a target.
  Image& glass = image("Glass", canvas, {0, 0}, {400, 400});
  glass.raycastTarget = false;
  Image& hidden = image("Hidden", canvas, {0, 0}, {400, 400});
  hidden.object().setActive(false);
  frame();
  tap({0, 0});
  EXPECT_EQ(back.clicks, 1);
}

TEST_F(EventRouting, MasksBlockRaycastsOutsideTheirRect) {
  for (bool rectMask : {false, true}) {
    SCOPED_TRACE(rectMask ? "RectMask2D" : "Mask");
    SceneObject& viewport = image("Viewport", canvas, {0, 0}, {200, 200}).object();
    if (rectMask) {
      viewport.addComponent<RectMask2D>();
    } else {
      viewport.addComponent<Mask>();
    }
    // The viewport's own image is no target, yet its mask must still filter hits on what lies
    // below it in the tree.
    viewport.getComponent<Image>()->raycastTarget = false;
    auto& item = image("Item", viewport, {0, 0}, {600, 600}).object().addComponent<ClickOnly>();
    frame();
    tap({50, 50});
    EXPECT_EQ(item.clicks, 1);
    // The item reaches 300 from the centre but the viewport only 100, so this point is turned away
    // by the mask and not by the item's own rectangle.
    tap({250, 0});  // on the item but outside the mask
    EXPECT_EQ(item.clicks, 1);
    // Both passes use the same canvas. The old viewport and its item have to be gone before the
    // next pass puts new ones in the same place.
    viewport.destroy();
    frame();
  }
}

TEST_F(EventRouting, CanvasGroupThatBlocksNoRaycastsLetsTouchesThrough) {
  auto& back = image("Back", canvas, {0, 0}, {400, 400}).object().addComponent<ClickOnly>();
  // Page has no graphic of its own; it only carries the group that decides for Front beneath it.
  SceneObject& page = element("Page", canvas, {0, 0}, {1080, 1920});
  auto& group = page.addComponent<CanvasGroup>();
  auto& front = image("Front", page, {0, 0}, {400, 400}).object().addComponent<ClickOnly>();
  frame();
  tap({0, 0});
  EXPECT_EQ(front.clicks, 1);
  // Front's count stays at 1 while Back gets its first click: the touch passes through the group
  // and is not simply swallowed.
  group.blocksRaycasts = false;
  tap({0, 0});
  EXPECT_EQ(front.clicks, 1);
  EXPECT_EQ(back.clicks, 1);
}

TEST_F(EventRouting, HigherSortingOrderCanvasIsHitFirst) {
  // The overlay's order of 5 beats the base canvas's 1, whichever of the two images was made
  // first.
  SceneObject& overlay = makeCanvas();
  overlay.getComponent<Canvas>()->setSortingOrder(5);
  auto& top = image("Top", overlay, {0, 0}, {200, 200}).object().addComponent<ClickOnly>();
  // Made later in the base canvas, so deeper in its own walk, but on the lower canvas.
  canvas.getComponent<Canvas>()->setSortingOrder(1);
  auto& low = image("Low", canvas, {0, 0}, {200, 200}).object().addComponent<ClickOnly>();
  frame();
  tap({0, 0});
  EXPECT_EQ(top.clicks, 1);
  EXPECT_EQ(low.clicks, 0);
}

TEST_F(EventRouting, DragPastTheThresholdCancelsTheClickAndReportsDeltas) {
  SceneObject& list = image("List", canvas, {0, 0}, {800, 800}).object();
  // The list handles drags and the button inside it handles clicks. One press on the button can
  // therefore become either, depending on how far the pointer travels.
  auto& dragger = list.addComponent<Dragger>();
  auto& button = image("Button", list, {0, 0}, {200, 200}).object().addComponent<ClickOnly>();
  frame();
  // 100 canvas units are 50 pixels, so each of the five moves covers 10.
  script.drag(screen({0, 0}), screen({0, 100}), 5);  // 50 screen pixels in 5 moves
  frame(8);
  EXPECT_THAT(dragger.events, ElementsAre("init", "begin", "drag", "end"));
  EXPECT_NEAR(dragger.total.y, 50.0f, 1e-3f);  // every move is delivered, including the first 10 px
  EXPECT_EQ(button.clicks, 0);

  dragger.events.clear();
  // The press still announces a possible drag, hence "init", but no begin follows. The release
  // then counts as a click on the button.
  script.drag(screen({0, 0}), screen({0, 8}), 2);  // 4 pixels: under the threshold
  frame(5);
  EXPECT_THAT(dragger.events, ElementsAre("init"));
  EXPECT_EQ(button.clicks, 1);
}

TEST_F(EventRouting, HoverEnterAndExitFollowTheHierarchy) {
  SceneObject& panel = image("Panel", canvas, {0, 0}, {600, 600}).object();
  panel.addComponent<Listener>(log);
  SceneObject& a = image("A", panel, {-150, 0}, {200, 200}).object();
  a.addComponent<Listener>(log);
  SceneObject& b = image("B", panel, {150, 0}, {200, 200}).object();
  b.addComponent<Listener>(log);
  // A covers x from -250 to -50 and B from 50 to 250, both 100 up and down. The last point, 250
  // up, is on the panel alone.
  frame();
  script.press(screen({-150, 0}));
  script.moveTo(screen({150, 0}));
  script.moveTo(screen({0, 250}));
  script.release(screen({0, 250}));
  frame(5);
  // The panel is entered once and stays entered while the pointer moves between its children. A
  // gets the up although the pointer has left it, because A took the press. There is no click,
  // since the release is over the panel and not A.
  EXPECT_THAT(log, ElementsAre("A enter", "Panel enter", "A down", "A exit", "B enter", "B exit", "A up",
                               "Panel exit"));
}

// Keeps the click count carried by each click, so a test can see where a run of quick taps starts
// over.
class CountClicks : public Behaviour, public PointerClickHandler {
 public:
  std::vector<int> counts;
  void onPointerClick(PointerEventData& d) override { counts.push_back(d.clickCount); }
};

TEST_F(EventRouting, MouseHoversWithoutAPressAndClicksAsFingerZero) {
  SceneObject& target = image("Target", canvas, {0, 0}, {200, 200}).object();
  target.addComponent<Listener>(log);
  frame();
  // The arguments after the position select pointer 0 and mark it as a mouse, which is why
  // hovering works with nothing pressed.
  script.moveTo(screen({0, 0}), 0, true);  // no button held
  frame(2);
  EXPECT_THAT(log, ElementsAre("Target enter"));
  EXPECT_EQ(ui.events().hoveredObject(0), &target);
  script.tap(screen({0, 0}), true);
  frame(3);
  // The tap also adds down and up entries, so only the presence of the click is checked.
  EXPECT_THAT(log, testing::Contains("Target click Target"));
  script.moveTo(screen({400, 400}), 0, true);
  frame(2);
  EXPECT_EQ(log.back(), "Target exit");
}

TEST_F(EventRouting, CancelledTouchReleasesWithoutAClick) {
  auto& target = image("Target", canvas, {0, 0}, {200, 200}).object().addComponent<ClickOnly>();
  frame();
  script.press(screen({0, 0}));
  frame(2);
  // The loss of focus goes straight to the input, with no scripted release, and processInput hands
  // the result to the UI. The press has to end there: no touch is left and no click is raised.
  platform::WindowEvent lost;
  lost.type = platform::WindowEventType::FocusLost;
  input.beginFrame({lost});
  ui.processInput();
  frame(2);
  EXPECT_EQ(target.clicks, 0);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(EventRouting, QuickSecondTapCountsAsADoubleClick) {
  auto& target = image("Target", canvas, {0, 0}, {200, 200}).object().addComponent<CountClicks>();
  frame();
  script.tap(screen({0, 0}));
  script.tap(screen({0, 0}));
  frame(5);
  // The first two taps follow each other at once and count 1 and 2. Half a second's wait breaks
  // the run, so the third tap counts as 1 again.
  runFor(0.5);
  script.tap(screen({0, 0}));
  frame(3);
  EXPECT_THAT(target.counts, ElementsAre(1, 2, 1));
}

}  // namespace
}  // namespace engine::ui
