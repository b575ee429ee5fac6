// The hall's settings page, in the real hall: the rows sliding in, the switches, the language
// switch, the alignment calibration and the steering sensitivity; and their pure rules.
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/LanguageManager.h"
#include "core/SavedPrefs.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/AlignmentSetPage.h"
#include "frontend/HallCNManager.h"
#include "frontend/HallLRset.h"
#include "frontend/HallPageFixture.h"
#include "frontend/SetBtnManager.h"
#include "frontend/UIMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The first tests check pure rules: how a saved offset turns into steps and text, and how a slider
// value turns into an offset, a label and a preset mark. The others boot the real hall, open the
// settings page through its event and work its controls by direct calls. They then compare three
// results: what the page shows, what is saved and what is reported to the host. Slides and dialogs
// take time, so waits stand between an action and a check of its end state.
TEST(SettingsRulesTest, ASavedOffsetBecomesWholeStepsInsideTheBounds) {
  struct Case {
    float seconds;
    int steps;
    const char* text;
  };
  // A step is 0.02 s and the range is -35 to 25 steps. So 0.52 s is 26 steps, held at 25, and -3 s
  // is held at -35. 0.019 s is 0.95 of a step and rounds to 1 where cutting off would give 0. NaN
  // and infinity have no step count and become 0, so infinity does not end at the upper bound.
  for (const Case& c : {Case{0, 0, "0.00s"}, Case{0.2f, 10, "0.20s"}, Case{0.5f, 25, "0.50s"}, Case{0.52f, 25, "0.50s"},
                        Case{-0.7f, -35, "-0.70s"}, Case{-3, -35, "-0.70s"}, Case{0.019f, 1, "0.02s"},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0, "0.00s"},
                        Case{std::numeric_limits<float>::infinity(), 0, "0.00s"}}) {
    const int steps = AlignmentSetPage::StepsOf(c.seconds);
    EXPECT_EQ(steps, c.steps) << c.seconds;
    EXPECT_EQ(AlignmentSetPage::TimeText(steps), c.text) << c.seconds;
  }
}

TEST(SettingsRulesTest, TheSensitivitySliderMapsToTheOffsetAndItsPresetMark) {
  struct Case {
    float slider;
    float offset;
    const char* label;
    int preset;
  };
  // The offset is (slider - 0.5) × 48 and the label is the offset plus 24. For 0.26 that gives
  // -11.52 and "12.48". Only the exact offsets -12, 0 and 12 have a preset, so 0.26, though close
  // to the first, has none.
  for (const Case& c : {Case{0.25f, -12, "12.00", 0}, Case{0.5f, 0, "24.00", 1}, Case{0.75f, 12, "36.00", 2},
                        Case{0, -24, "0.00", -1}, Case{1, 24, "48.00", -1}, Case{0.26f, -11.52f, "12.48", -1}}) {
    const float offset = HallLRset::OffsetOf(c.slider);
    EXPECT_FLOAT_EQ(offset, c.offset) << c.slider;
    // The way back must return the same slider value, since a saved offset is what places the
    // slider when the dialog opens.
    EXPECT_FLOAT_EQ(HallLRset::SliderValueOf(offset), c.slider) << c.slider;
    EXPECT_EQ(HallLRset::ValueText(offset), c.label) << c.slider;
    EXPECT_EQ(HallLRset::PresetOf(offset), c.preset) << c.slider;
  }
}

TEST(SettingsRulesTest, PresetMarksCompareTheShortestTextNotARoundedOne) {
  struct Case {
    float offset;
    const char* text;
    int preset;
  };
  // A fixed two-place text would read 12.0001 as "12.00"; the mark must not show for it.
  for (const Case& c : {Case{12, "12", 2}, Case{-12, "-12", 0}, Case{-0.0f, "0", 1}, Case{12.0001f, "12.0001", -1},
                        Case{11.5f, "11.5", -1}, Case{std::nextafter(0.0f, 1.0f), "1e-45", -1}}) {
    // Negative zero must lose its sign to match the middle preset, while the smallest float above
    // zero, "1e-45", must not pass for it.
    EXPECT_EQ(HallLRset::ShortText(c.offset), c.text);
    EXPECT_EQ(HallLRset::PresetOf(c.offset), c.preset) << c.text;
  }
}

class SettingsPageTest : public frontend_testing::HallPageFixture {
 protected:

  // Ends with the page at rest: 0.6 s covers the page change and the rows' slide, so tests can
  // read final positions. The page is kept in `set` and not returned, because ASSERT_NE needs a
  // function that returns void.
  void reachSettings() {
    reachHall();
    EventCenter::Dispatch(EventEnum::OpenUiPage, std::string("SetPage"));
    wait(0.6);
    set = world().findFirst<SetBtnManager>();
    ASSERT_NE(set, nullptr);
  }
  // Needs reachSettings() first, and a name that is a child of the pages object.
  engine::SceneObject& subPage(std::string_view name) { return *set->pages->findChild(name); }
  static std::string textOf(const engine::SceneObject& label) {
    return label.getComponent<engine::ui::Text>()->text();
  }

  SetBtnManager* set = nullptr;
};

TEST_F(SettingsPageTest, RowsSlideInOneSlotEachAndAReopeningStartsThemOver) {
  reachSettings();
  for (size_t i = 0; i < SetBtnManager::RowCount; ++i) {
    const glm::vec2 at = set->objs[i]->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, SetBtnManager::kShownX) << "row " << i;
    // The first row's middle is at -17.5 and each slot is 43 further down, so row 2 is at -103.5.
    EXPECT_FLOAT_EQ(at.y, -17.5f - 43.0f * static_cast<float>(i)) << "row " << i;
  }
  // An inactive row takes no slot.
  set->objs[1]->object().setActive(false);
  // Dispatch lays the rows out before it returns: with no frame in between they are already
  // off-screen, in their new slots. Row 2 moves up to slot 1, at -60.5.
  EventCenter::Dispatch(EventEnum::OpenSet);
  const float offX = SetBtnManager::OffScreenX(set->objs[0]->size().x);
  EXPECT_FLOAT_EQ(set->objs[0]->anchoredPosition().x, offX);
  EXPECT_FLOAT_EQ(set->objs[2]->anchoredPosition().y, -17.5f - 43.0f);
  // Short enough to leave the slide unfinished for the next opening.
  wait(0.05);
  // Opened again mid-slide: the first slide completes at once and the rows start again off-screen.
  EventCenter::Dispatch(EventEnum::OpenSet);
  EXPECT_FLOAT_EQ(set->objs[0]->anchoredPosition().x, offX);
  // Seven rows are active, so row 7 is in slot 6, at -275.5.
  EXPECT_FLOAT_EQ(set->objs[7]->anchoredPosition().y, -17.5f - 43.0f * 6);
  wait(0.5);
  EXPECT_FLOAT_EQ(set->objs[7]->anchoredPosition().x, SetBtnManager::kShownX);
  set->objs[1]->object().setActive(true);
}

TEST_F(SettingsPageTest, EverySwitchSavesAtOnceReportsTheNewStateAndWalksItsKnob) {
  reachSettings();
  struct Case {
    size_t index;
    const char* key;
    const char* item;
  };
  const core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  for (const Case& c : {Case{0, "isVibration", "vibrate_switch"}, Case{1, "isEffict", "sound_switch"},
                        Case{2, "isHitEffict", "hitting_switch"}, Case{3, "isScreenVibration", "scene_shaking_switch"}}) {
    SCOPED_TRACE(c.key);
    const SetBtnManager::Switch& control = set->switches[c.index];
    // A switch that was never saved counts as on, which is why the loop below turns it off first.
    ASSERT_TRUE(prefs.getBool(c.key, true));
    EXPECT_FLOAT_EQ(control.slider->value(), 1.0f);
    for (const bool on : {false, true}) {
      control.button->onClick.invoke();
      // The fallback is the opposite of the expected value, so a missing entry cannot pass.
      EXPECT_EQ(prefs.getBool(c.key, !on), on) << "saved at once";
      EXPECT_FALSE(control.button->interactable()) << "busy while the knob moves";
      // Each item and state comes up once in this test, so one call in the whole host log means
      // one report for one press.
      EXPECT_EQ(hostCallsWith(std::string("\"") + c.item + "\":\"" + (on ? "on" : "off") + "\"").size(), 1u);
      // The button takes no press while the knob moves, so the slide has to finish before the next
      // round.
      wait(0.5);
      EXPECT_FLOAT_EQ(control.slider->value(), on ? 1.0f : 0.0f);
      EXPECT_TRUE(control.button->interactable());
    }
  }
}

TEST_F(SettingsPageTest, ThePormelSchemeHasNoSettingsEvents) {
  reachSettings();
  // The scheme is changed after the page is up, so it has to be looked at when an event is sent
  // and not only when the page is built.
  Vantor::DiVudAdedure::Instance()->dotType = Vantor::DotType::pormel;
  set->switches[0].button->onClick.invoke();
  set->OnLanguage(1);
  wait(0.5);
  for (const char* item : {"vibrate_switch", "language_switch"}) {
    EXPECT_TRUE(hostCallsWith(item).empty()) << item << " is reported in the shushu scheme only";
  }
  set->OnLanguage(0);
}

TEST_F(SettingsPageTest, TheLanguageDropdownRelabelsEveryPageAtOnce) {
  reachSettings();
  // The hall's root is reached through the main UI's parent, so that a label on another page can
  // be checked along with one on the settings page.
  engine::SceneObject& hall = *world().findFirst<HallCNManager>()->uimain->object().parent();
  const engine::SceneObject& rowLabel = *set->objs[0]->object().findChild("Label");
  const engine::SceneObject& musicTitle = *hall.find("Pages/MusicPage/Title");
  struct Case {
    int index;
    const char* saved;
    const char* row;
    const char* music;
  };
  for (const Case& c : {Case{1, "English", "Audio calibration", "Songs"}, Case{0, "Chinese", "音画校准", ""},
                        Case{5, "Chinese", "音画校准", ""}}) {
    set->OnLanguage(c.index);
    EXPECT_EQ(ConfigCenter::Instance()->GetUserLanguage(), c.saved);
    EXPECT_EQ(textOf(rowLabel), c.row) << "index " << c.index;
    // Comparing with the language manager's own text for the key proves that the label followed
    // the language now in use.
    EXPECT_EQ(textOf(musicTitle), LanguageManager::Instance()->GetValueToKey("Hall_Tab_Music"));
    if (*c.music) {
      EXPECT_EQ(textOf(musicTitle), c.music);
    }
    // The dropdown's own entries are labels too and have to change with the rest.
    EXPECT_EQ(set->language->options().at(0).text, LanguageManager::Instance()->GetValueToKey("Set_Language_Chinese"));
  }
  // Three calls make only two reports. Index 5 leaves Chinese in use but must not add a second
  // "Chinese".
  EXPECT_EQ(hostCallsWith("\"language_switch\":\"English\"").size(), 1u);
  EXPECT_EQ(hostCallsWith("\"language_switch\":\"Chinese\"").size(), 1u) << "an unknown index reports nothing";
}

TEST_F(SettingsPageTest, CalibrationStepsToBothBoundsAndShowsTheSavedOffsetOnReopening) {
  reachSettings();
  // Saved before the page opens, as the offset is read on opening. 0.1 s is 5 steps.
  ConfigCenter::Instance()->Alignment_offset(0.1f);
  set->OnMusicAlignment();
  wait(0.3);
  engine::SceneObject& page = subPage(SetBtnManager::MUSIC_ALIGNMENT);
  ASSERT_TRUE(page.activeSelf());
  auto& calibration = *page.getComponent<AlignmentSetPage>();
  EXPECT_EQ(calibration.timeUI->text(), "0.10s") << "the saved offset on opening";
  // One step moves the marker by 1/150 of the test line's path. Taking 5 steps off its present
  // place gives where it rests at offset 0.
  const float step = (calibration.baseY - calibration.stopY) / 150.0f;
  const float markerRest = calibration.pLine->anchoredPosition().y - 5 * step;

  // From 5 steps, 30 presses would reach 35, but the count stops at 25.
  for (int i = 0; i < 30; ++i) calibration.addBtn();
  EXPECT_EQ(calibration.timeUI->text(), "0.50s");
  EXPECT_EQ(calibration.Steps(), 25);
  EXPECT_NEAR(calibration.pLine->anchoredPosition().y, markerRest + 25 * step, 1e-3);
  // From 25, 80 presses would reach -55, but the count stops at -35.
  for (int i = 0; i < 80; ++i) calibration.subBtn();
  EXPECT_EQ(calibration.timeUI->text(), "-0.70s");
  EXPECT_NEAR(calibration.pLine->anchoredPosition().y, markerRest - 35 * step, 1e-3);
  // The marker divides the bar: 35 steps down make the upper part 35 steps longer and the lower
  // part as much shorter, a difference of 70.
  EXPECT_NEAR(calibration.pLineU->sizeDelta().y - calibration.pLineB->sizeDelta().y, 2 * 35 * step, 1e-2);
  // Ten presses lead from -35 to -25, or -0.50 s. Presses beyond the bound are not stored up;
  // otherwise this would end at -45.
  for (int i = 0; i < 10; ++i) calibration.addBtn();
  EXPECT_EQ(calibration.timeUI->text(), "-0.50s");

  calibration.OnBtnConfirm();
  EXPECT_FALSE(page.activeSelf());
  // The fallback 9 is outside the range, so it cannot be mistaken for a saved offset.
  EXPECT_FLOAT_EQ(core::SavedPrefs::of(world()).getEncFloat("alignment", 9), -0.5f);
  set->OnMusicAlignment();
  wait(0.1);
  EXPECT_EQ(calibration.timeUI->text(), "-0.50s");
}

TEST_F(SettingsPageTest, TheLineFallsWithTheTestClip) {
  reachSettings();
  set->OnMusicAlignment();
  wait(0.1);
  auto& calibration = *subPage(SetBtnManager::MUSIC_ALIGNMENT).getComponent<AlignmentSetPage>();
  ASSERT_GT(calibration.offsetV.y, 0);
  // The speed is the path's height divided by the clip's length, which keeps the line in step with
  // the sound.
  EXPECT_NEAR(calibration.offsetV.y * static_cast<float>(calibration.clip->lengthSeconds()),
              calibration.baseY - calibration.stopY, 1e-2) << "one crossing per clip";
  const float before = calibration.line->anchoredPosition().y;
  wait(0.5);
  // Half a second of falling covers half the speed's distance. The 5 % leaves room for a wait that
  // ends on a whole frame.
  EXPECT_NEAR(before - calibration.line->anchoredPosition().y, calibration.offsetV.y * 0.5f, calibration.offsetV.y * 0.05f);
  calibration.LineClone();
  engine::SceneObject* mark = calibration.lineClone.get();
  ASSERT_NE(mark, nullptr);
  EXPECT_FLOAT_EQ(engine::ui::rectOf(*mark).anchoredPosition().y, calibration.line->anchoredPosition().y);
}

TEST_F(SettingsPageTest, AZeroLengthTestClipLeavesTheLineStillAndLogs) {
  reachSettings();
  engine::SceneObject& page = subPage(SetBtnManager::MUSIC_ALIGNMENT);
  // The page wakes at its first opening and reads its clip then.
  page.getComponent<engine::AudioSource>()->setClip(engine::AudioClip::create("empty", 22050, 1, {}));
  // Capturing starts before the page opens, because the message comes when the page wakes and
  // reads its clip.
  engine::log::Capture log;
  set->OnMusicAlignment();
  auto& calibration = *page.getComponent<AlignmentSetPage>();
  const float start = calibration.line->anchoredPosition().y;
  wait(0.5);
  EXPECT_FLOAT_EQ(calibration.line->anchoredPosition().y, start);
  EXPECT_TRUE(log.contains("alignment test clip has no length"));
  EXPECT_EQ(calibration.timeUI->text(), "0.00s") << "the steps still work";
  calibration.addBtn();
  EXPECT_EQ(calibration.timeUI->text(), "0.02s");
}

TEST_F(SettingsPageTest, SensitivityPresetsMarksAndConfirm) {
  reachSettings();
  // 12 / 48 + 0.5 = 0.75 on the slider, and 12 + 24 = 36 in the text.
  ConfigCenter::Instance()->Rl_speed_offset(12);
  set->OnLR_Speed();
  wait(0.3);
  engine::SceneObject& page = subPage(SetBtnManager::LR_SPEED);
  auto& dialog = *page.getComponent<HallLRset>();
  const auto marks = [&dialog] {
    return std::vector<bool>{dialog.css[0]->activeSelf(), dialog.css[1]->activeSelf(), dialog.css[2]->activeSelf()};
  };
  EXPECT_FLOAT_EQ(dialog.slider->value(), 0.75f) << "the saved offset on opening";
  EXPECT_EQ(dialog.text->text(), "36.00");
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));

  dialog.slider->setValue(0.25f);
  EXPECT_FLOAT_EQ(dialog.offset, -12);
  EXPECT_EQ(dialog.text->text(), "12.00");
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
  // 0.3 gives an offset of -9.6, which is no preset, so the mark goes out and no other comes on.
  dialog.slider->setValue(0.3f);
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, false}));
  dialog.btn[1]->onClick.invoke();
  EXPECT_FLOAT_EQ(dialog.slider->value(), 0.5f);
  EXPECT_EQ(dialog.text->text(), "24.00");
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));

  dialog.btn[0]->onClick.invoke();
  dialog.comfirm->onClick.invoke();
  EXPECT_FLOAT_EQ(core::SavedPrefs::of(world()).getEncFloat("rlspeed", 9), -12);
  // The host is told 12, the number the dialog shows, while -12 is what is saved.
  EXPECT_EQ(hostCallsWith("\"sensitivity_switch\":12").size(), 1u);
  wait(0.2);
  EXPECT_FALSE(page.activeSelf()) << "the dialog shrinks away";
}

}  // namespace
