// Buttons, toggles, toggle groups and sliders driven by scripted taps and drags.
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace engine::ui {
namespace {

using testing::ElementsAre;

// Plays scripted taps, presses and drags against buttons, toggles and sliders, then checks the
// events they raise and the state they are left in. The usual path is to build a control on the
// fixture's canvas, bind listeners that count or record, run a frame so the control is in place,
// send input and compare. Positions are in canvas units from the centre, and screen() turns them
// into pixels for the script. Two button cases also make handlers throw, and read the captured
// error log to see that the rest of the click went on. The slider cases share one prebuilt slider
// from a second fixture.
class Controls : public testing_support::UiFixture {};

TEST_F(Controls, ButtonClicksListenersAndTint) {
  Image& face = image("Button", canvas, {0, 0}, {300, 120});
  auto& button = face.object().addComponent<Button>();
  int clicks = 0;
  // The two listeners add 1 and 10, so a total of 11 shows that each ran exactly once; a doubled
  // or dropped call would give another sum.
  button.onClick.addListener([&] { ++clicks; });
  button.onClick.addListener([&] { clicks += 10; });
  frame();
  tap({0, 0});
  EXPECT_EQ(clicks, 11);

  // Press and release are sent apart here, with frames between, because a whole tap would be over
  // before the held state and its tint could be read.
  script.press(screen({0, 0}));
  frame(2);
  EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
  EXPECT_EQ(face.tint(), button.colors().pressed);
  script.release(screen({0, 0}));
  frame(2);
  EXPECT_EQ(clicks, 22);
  EXPECT_EQ(face.tint(), button.colors().selected);  // pressed last, so selected

  button.onClick.removeAllListeners();
  tap({0, 0});
  EXPECT_EQ(clicks, 22);

  int later = 0;
  // A fresh counter with one listener covers both ways of blocking a button: its own flag first,
  // then a group on its object. The flag is set back to true before the second tap, so only the
  // group can be what stops that one.
  button.onClick.addListener([&] { ++later; });
  button.setInteractable(false);
  // No frame runs between the call and this check, so the disabled tint has to be applied by
  // setInteractable itself.
  EXPECT_EQ(face.tint(), button.colors().disabled);
  tap({0, 0});
  button.setInteractable(true);
  face.object().addComponent<CanvasGroup>().interactable = false;
  tap({0, 0});
  EXPECT_EQ(later, 0);
}

TEST_F(Controls, ListenerOwnedByADestroyedComponentIsNeverCalled) {
  auto& button = image("Button", canvas, {0, 0}, {300, 120}).object().addComponent<Button>();
  SceneObject& owner = world.createObject("Owner");
  auto& ownerBehaviour = owner.addComponent<Behaviour>();
  int calls = 0;
  // Passing a component along with the callback ties the listener's life to that component, which
  // is what the rest of the case relies on.
  button.onClick.addListener(ownerBehaviour, [&] { ++calls; });
  button.press();
  owner.destroy();
  // The frame lets the destruction take effect before the second press. The count then stays at 1
  // from the first press, and the dead listener is also gone from the list rather than just
  // skipped.
  frame();
  button.press();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(button.onClick.listenerCount(), 0u);
}

// A table lookup that throws inside a button handler costs that click, not the game.
TEST_F(Controls, AThrowingClickHandlerIsLoggedWithItsOwnerAndTheNextClickIsStillHandled) {
  auto& button = image("PlayButton", canvas, {0, 0}, {300, 120}).object().addComponent<Button>();
  auto& page = world.createObject("SongPage").addComponent<Behaviour>();
  bool fail = true;
  int handled = 0;
  int unowned = 0;
  button.onClick.addListener(page, [&] {
    if (fail) throw std::out_of_range("no Cars row 42");
    ++handled;
  });
  button.onClick.addListener([&] {
    ++unowned;
    // An int is thrown on purpose: it has no what() text, unlike the out_of_range above, so the
    // log can only report an unknown exception. This listener also has no owner to name.
    if (fail) throw 7;
  });
  frame();

  log::Capture capture(log::Level::Error);
  tap({0, 0});
  EXPECT_EQ(unowned, 1) << "the next listener of the same click still runs";
  EXPECT_TRUE(capture.contains("engine::Behaviour on 'SongPage' threw: no Cars row 42", "ui"));
  EXPECT_TRUE(capture.contains("a UI callback without an owner threw: an unknown exception", "ui"));

  // With the flag cleared, the same two listeners now run to their end. The unowned one reaches 2
  // because it counts before it throws, while the owned one counts only after its throw and so
  // reaches 1.
  fail = false;
  tap({0, 0});
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(unowned, 2);
  EXPECT_EQ(button.onClick.listenerCount(), 2u) << "a listener that threw stays bound";
}

// A component's own pointer handler is guarded the same way, and the other handlers on its
// object still get the event.
class ThrowingClick : public Behaviour, public PointerClickHandler {
 public:
  void onPointerClick(PointerEventData&) override {
    // Counts before throwing, so the test can tell that the handler was reached on each tap.
    ++calls;
    throw std::runtime_error("bad page state");
  }
  int calls = 0;
};

TEST_F(Controls, AThrowingPointerHandlerIsLoggedAndTheOthersOnItsObjectStillRun) {
  Image& face = image("ShopButton", canvas, {0, 0}, {300, 120});
  auto& thrower = face.object().addComponent<ThrowingClick>();
  auto& button = face.object().addComponent<Button>();
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  frame();

  log::Capture capture(log::Level::Error);
  tap({0, 0});
  tap({0, 0});
  EXPECT_EQ(thrower.calls, 2);
  EXPECT_EQ(clicks, 2);
  // Two taps must leave two entries: a repeated error is logged again, not folded into the first.
  EXPECT_EQ(capture.count("on 'ShopButton' threw: bad page state"), 2u);
}

TEST_F(Controls, ToggleGroupKeepsExactlyOneOn) {
  auto& group = canvas.addComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    // The centres fall at x = -300, 0 and 300, so a tap at the canvas centre lands on toggle 1.
    Image& bg = image("Toggle" + std::to_string(i), canvas, {-300.0f + 300.0f * i, 0}, {200, 200});
    Image& check = image("Check", bg.object(), {0, 0}, {100, 100});
    auto& t = bg.object().addComponent<Toggle>();
    // A new toggle starts on, as the lone toggle case shows, so toggles 1 and 2 are switched off
    // before they join the group. Nothing is notified, and the log starts empty.
    t.setIsOnWithoutNotify(i == 0);
    t.setGraphic(&check);
    t.setGroup(&group);
    t.onValueChanged.addListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); });
    toggles.push_back(&t);
  }
  frame();
  tap({0, 0});
  // Switching one on turns the previous one off first, and listeners hear the two changes in that
  // order.
  EXPECT_THAT(log, ElementsAre("0 off", "1 on"));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[0]->graphic()->enabled());
  EXPECT_TRUE(toggles[1]->graphic()->enabled());

  log.clear();
  tap({0, 0});  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_TRUE(log.empty());

  // With this allowed, tapping the toggle that is on turns it off and the group may be left with
  // none.
  group.allowSwitchOff = true;
  tap({0, 0});
  EXPECT_THAT(log, ElementsAre("1 off"));
  EXPECT_FALSE(group.anyTogglesOn());
}

TEST_F(Controls, LoneToggleFlipsOnEachTap) {
  auto& t = image("Toggle", canvas, {0, 0}, {200, 200}).object().addComponent<Toggle>();
  std::vector<bool> values;
  t.onValueChanged.addListener([&](bool on) { values.push_back(on); });
  frame();
  tap({0, 0});
  tap({0, 0});
  // The toggle starts on, so the first tap reports false and the second true.
  EXPECT_THAT(values, ElementsAre(false, true));
}

class SliderControl : public testing_support::UiFixture {
 protected:
  // A 400×40 slider with a stretched fill area and a handle area, as scenes build them.
  Image& background = image("Slider", canvas, {0, 0}, {400, 40});
  // Members are built in declaration order, so each object below can use an earlier one as its
  // parent.
  Slider& slider = background.object().addComponent<Slider>();
  SceneObject& fillArea = element("Fill Area", background.object(), {0, 0}, {0, 0});
  Image& fill = image("Fill", fillArea, {0, 0}, {0, 0});
  SceneObject& handleArea = element("Handle Slide Area", background.object(), {0, 0}, {0, 0});
  Image& handle = image("Handle", handleArea, {0, 0}, {20, 40});
  std::vector<float> values;

  // The two areas and the fill get anchors from 0 to 1 with no extra size, so they span their
  // parents; the handle keeps its 20×40. The closing frame settles the layout before a test reads
  // positions or taps.
  void SetUp() override {
    for (SceneObject* o : {&fillArea, &fill.object(), &handleArea}) {
      rectOf(*o).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    }
    slider.setFillRect(&rectOf(fill.object()));
    slider.setHandleRect(&rectOf(handle.object()));
    slider.onValueChanged.addListener([this](float v) { values.push_back(v); });
    frame();
  }
};

TEST_F(SliderControl, ValueDrivesFillAndHandle) {
  slider.setValue(0.25f);
  EXPECT_FLOAT_EQ(rectOf(fill.object()).anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(rectOf(fill.object()).anchorMin().x, 0.0f);
  EXPECT_FLOAT_EQ(rectOf(handle.object()).anchorMin().x, 0.25f);
  // At 0.25 of 400 units the handle's centre is 100 from the left edge at -200, and its own left
  // edge 10 further left: -110 units. At half a pixel per unit that is 55 pixels left of the
  // canvas centre at 270, so 215.
  EXPECT_NEAR(rectOf(handle.object()).worldCorners()[0].x - 270.0f, (-200.0f + 100.0f - 10.0f) * 0.5f, 1e-3f);

  // The value stays 0.25 but is now measured from the right, so the fill covers 0.75 to 1. The
  // turn itself raises no event, as the list below shows.
  slider.setDirection(Slider::Direction::RightToLeft);
  EXPECT_FLOAT_EQ(rectOf(fill.object()).anchorMin().x, 0.75f);
  EXPECT_FLOAT_EQ(rectOf(fill.object()).anchorMax().x, 1.0f);

  slider.setValue(0.25f);  // unchanged: no event
  slider.setValue(7.0f);   // clamped to max
  EXPECT_THAT(values, ElementsAre(0.25f, 1.0f));
}

TEST_F(SliderControl, WholeNumbersRoundAndFilledImagesTakeTheAmount) {
  slider.setMaxValue(10.0f);
  slider.setWholeNumbers(true);
  slider.setValue(3.6f);
  EXPECT_FLOAT_EQ(slider.value(), 4.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.4f);
  // For a filled image the slider drives the fill amount instead of the anchors: 5 out of 10 gives
  // 0.5.
  fill.setType(Image::Type::Filled);
  slider.setValue(5.0f);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
}

TEST_F(SliderControl, PressAndDragSetTheValueOnlyWhileInteractable) {
  // The track runs from -200 to 200, so x = 100 is (100 + 200) / 400 = 0.75.
  tap({100, 0});  // three quarters along
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
  script.drag(screen({100, 0}), screen({-300, 0}), 4);  // past the start: clamped
  frame(7);
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);

  slider.setInteractable(false);  // a progress display
  // The tap and the drag have already added events, so the check counts from here instead of
  // expecting a fixed total.
  const size_t events = values.size();
  tap({150, 0});
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  slider.setValue(0.5f);  // code can still set it
  EXPECT_EQ(values.size(), events + 1);
}

}  // namespace
}  // namespace engine::ui
