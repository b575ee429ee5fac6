// The boot scene's country picker (built as the boot builds it, driven by its real dropdown and
// buttons) and the time-scale tool's keys.
#include "core/ConfigCenter.h"
#include "core/SoundManager.h"
#include "devtools/TzInGameNationalitySelect.h"
#include "devtools/TzInGameTimeScaleTool.h"
#include "engine/app/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "scenes/devtools/DevToolScenes.h"
#include "tests/devtools/DevtoolsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace devtools_testing {
namespace {

using TzTools::TzInGameNationalitySelect;
using TzTools::TzInGameTimeScaleTool;

// Country() must match the whole text. "印度" is a prefix of "印度尼西亚", yet each keeps its own code,
// and "印度 " with a trailing space matches nothing and falls back to "us". "德国" and the empty text
// take the same fallback, while "英语" is expected to give that pair too.
TEST(CountryTable, EveryOptionTextHasItsCodeAndAnythingElseIsTheUnitedStates) {
  const struct {
    const char* text;
    const char* code;
    const char* label;
  } cases[] = {
      {"墨西哥", "mx", "MX"}, {"菲律宾", "ph", "PH"}, {"印度尼西亚", "id", "ID"}, {"印度", "in", "IN"},
      {"法国", "fr", "FR"},   {"泰国", "th", "TH"},   {"巴西", "br", "BR"},       {"越南", "vn", "VN"},
      {"英语", "us", "US"},   {"德国", "us", "US"},   {"", "us", "US"},           {"印度 ", "us", "US"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TzInGameNationalitySelect::CountryCode country = TzInGameNationalitySelect::Country(c.text);
    EXPECT_EQ(country.code, c.code);
    EXPECT_EQ(country.label, c.label);
  }
}

// Each test adjusts settings, preferences or the player state, then calls boot(), which builds the
// picker and runs one frame. After that it works the picker through pick() and press() and reads
// the results from ConfigCenter, the preferences and the object tree.
class CountryPickerTest : public DevtoolsFixture {
 protected:
  CountryPickerTest() {
    // Confirming moves on to "LoadHall", so a scene of that name must be registered. An empty one
    // is enough, because only the active scene's name is checked.
    world().registerScene("LoadHall", [](engine::World&, engine::Scene&) {});
    // Merged before boot() runs, so the setting is in place when the tools are built. A test that
    // wants another value merges again before it calls boot().
    world().settings().merge({{"devtools", {{"countryPicker", true}}}});
  }
  // The picker as "Gameroot" carries it, after its first frame.
  TzInGameNationalitySelect& boot() {
    scenes::devtools::addBootTools(world());
    frame();
    TzInGameNationalitySelect* picker = world().findFirst<TzInGameNationalitySelect>();
    EXPECT_NE(picker, nullptr);
    return *picker;
  }
  // The path is relative to the picker's own object, and hidden children are found too: the skip
  // test reads the button and its text after the button is hidden.
  engine::SceneObject& child(TzInGameNationalitySelect& picker, const char* path) {
    engine::SceneObject* found = picker.object().find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  // No frame is run here. Callers check the effects straight away, so the dropdown has to tell the
  // picker of its new value inside setValue().
  void pick(TzInGameNationalitySelect& picker, int index) {
    child(picker, "Canvas/Dropdown").getComponent<engine::ui::Dropdown>()->setValue(index);
  }
  // Invokes the click handler directly, without pointer input. The frame afterwards lets a scene
  // load requested by the click take place, since loads wait for the end of the frame.
  void press(TzInGameNationalitySelect& picker, const char* path) {
    child(picker, path).getComponent<engine::ui::Button>()->onClick.invoke();
    frame();
  }
  ConfigCenter& config() { return *ConfigCenter::Instance(); }
};

// Nothing is picked here: the first frame alone must put the default country into both
// ConfigCenter and the saved preferences.
TEST_F(CountryPickerTest, ItStartsInTheUnitedStates) {
  boot();
  EXPECT_EQ(config().CID, "us");
  EXPECT_EQ(config().AALable, "US");
  EXPECT_EQ(prefs().getEncString("AALable", ""), "US");
}

TEST_F(CountryPickerTest, PickingIndonesiaAndConfirmingSavesItsListAndForgetsTheLastWin) {
  TzInGameNationalitySelect& picker = boot();
  // Seeded after boot() so the start-up frame cannot affect the values. The stored list ends in
  // "en" and the picked one in "id", and this difference is what makes confirming forget the win.
  prefs().setEncString("listtablekey", "rc_musiclist_en");
  prefs().setEncString("old_win_id", "10003");
  pick(picker, 3);
  // Picking already changes the list name, the country code and the saved label. The saved list
  // key changes only with the confirming press below.
  ASSERT_EQ(picker.dotStr, "rc_musiclist_id");
  EXPECT_EQ(config().CID, "id");
  EXPECT_EQ(prefs().getEncString("AALable", ""), "ID");
  press(picker, "Canvas/button_ok");
  EXPECT_EQ(prefs().getEncString("listtablekey", ""), "rc_musiclist_id");
  // The default is "unset", so a removed key would read back as "unset". The empty result shows
  // that the key is still there and holds an empty string.
  EXPECT_EQ(prefs().getEncString("old_win_id", "unset"), "");
  EXPECT_FALSE(child(picker, "Canvas").activeSelf()) << "its children hide; the picker stays";
  EXPECT_EQ(world().activeSceneName(), "LoadHall");
  EXPECT_TRUE(picker.object().activeSelf());
}

// The counterpart of the test above: the stored list equals the one an untouched dropdown stands
// for, so confirming is no change of country and "old_win_id" must survive.
TEST_F(CountryPickerTest, ConfirmingTheSameListKeepsTheLastWin) {
  TzInGameNationalitySelect& picker = boot();
  prefs().setEncString("listtablekey", "rc_musiclist_en");
  prefs().setEncString("old_win_id", "10003");
  press(picker, "Canvas/button_ok");
  EXPECT_EQ(prefs().getEncString("old_win_id", ""), "10003") << "untouched dropdown: the default list";
  EXPECT_EQ(config().CID, "us");
}

TEST_F(CountryPickerTest, SkippingTheStartMarksAnOldPlayerWithThreePlays) {
  // Set before boot(), because the picker decides while it is being built or in its first frame
  // whether to offer the skip button.
  config().IsNewPlayer(true);
  TzInGameNationalitySelect& picker = boot();
  press(picker, "Canvas/button_nonew");
  EXPECT_FALSE(config().IsNewPlayer());
  EXPECT_EQ(config().Play_num(), 3);
  EXPECT_EQ(child(picker, "Canvas/button_nonew/Text").getComponent<engine::ui::Text>()->text(), "已设置跳过新手引导");
  EXPECT_FALSE(child(picker, "Canvas/button_nonew").activeSelf());
}

TEST_F(CountryPickerTest, AnOldPlayerIsNotOfferedTheSkip) {
  config().IsNewPlayer(false);
  TzInGameNationalitySelect& picker = boot();
  EXPECT_FALSE(child(picker, "Canvas/button_nonew").activeSelf());
}

TEST_F(CountryPickerTest, OutOfTestModeItDoesNothing) {
  // Overrides the value merged by the fixture's constructor; for the same key the later merge
  // wins.
  world().settings().merge({{"devtools", {{"countryPicker", false}}}});
  TzInGameNationalitySelect& picker = boot();
  EXPECT_FALSE(picker.isTestMode);
  // No children means that the canvas, dropdown and buttons were never built. The label read below
  // comes back as its default, so the start-up country was not saved either.
  EXPECT_EQ(picker.object().childCount(), 0u);
  EXPECT_EQ(prefs().getEncString("AALable", "none"), "none");
}

// The tool is built once in the constructor and has had one frame before a test body starts. Tests
// set the time scale directly, queue keys and run frames to see the tool's response.
class TimeScaleToolTest : public DevtoolsFixture {
 protected:
  TimeScaleToolTest() {
    world().settings().merge({{"devtools", {{"timeScaleTool", true}}}});
    scenes::devtools::addBootTools(world());
    frame();
  }
  TzInGameTimeScaleTool& tool() { return *TzInGameTimeScaleTool::Instance(); }
  // Sets the starting scale, queues the keys one after another and gives each of them two frames.
  // With {"D", "D", "A"} that is six frames, and the scale goes 1, 1.25, 1.5 and back to 1.25.
  float after(float start, const std::vector<std::string>& keys) {
    world().time().setTimeScale(start);
    for (const std::string& key : keys) script.keyPress(key);
    frame(2 * static_cast<int>(keys.size()));
    return world().time().timeScale();
  }
};

// "D" and "A" step by 0.25 and "S" returns to 1 from either side. A step up is cut off at the top,
// so 9.9 gives 10 and not 10.15. A step down that would pass zero is refused whole: 0.25 reaches
// 0, but 0.1 stays 0.1.
TEST_F(TimeScaleToolTest, TheKeysStepTheTimeScaleBetweenZeroAndTen) {
  const struct {
    float start;
    std::vector<std::string> keys;
    float expected;
  } cases[] = {
      {1, {"D"}, 1.25f},      {1, {"A"}, 0.75f},        {0.25f, {"A"}, 0},  {0, {"A"}, 0},
      {0.5f, {"S"}, 1},       {3, {"S"}, 1},            {10, {"D"}, 10},    {9.9f, {"D"}, 10},
      {0.1f, {"A"}, 0.1f},    {1, {"D", "D", "A"}, 1.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " then " << c.keys.size() << " keys");
    EXPECT_FLOAT_EQ(after(c.start, c.keys), c.expected);
  }
  // The singleton and the object found in the world must be the same one, so the keys above were
  // handled by the tool that the boot built.
  EXPECT_EQ(world().findFirst<TzInGameTimeScaleTool>(), &tool()) << "the boot made it";
}

TEST_F(TimeScaleToolTest, XShowsAndHidesTheLabelButNotOnAFrameEndedByATooLowStep) {
  ASSERT_TRUE(tool().isShow);
  after(1, {"X"});
  EXPECT_FALSE(tool().isShow);
  // From 0.1 a step of 0.25 would go below zero, so "A" is refused and the "X" pressed in the same
  // frame has no effect. From 1 the same pair works: the scale becomes 0.75 and the label returns.
  world().time().setTimeScale(0.1f);
  keysPressedTogether({"A", "X"});
  frame(2);
  EXPECT_FALSE(tool().isShow) << "the too-low step ends the frame's handling before \"x\" is read";
  world().time().setTimeScale(1);
  keysPressedTogether({"A", "X"});
  frame(2);
  EXPECT_TRUE(tool().isShow);
  EXPECT_FLOAT_EQ(world().time().timeScale(), 0.75f);
}

TEST_F(TimeScaleToolTest, TheSongsPitchFollowsOnceTheBootHandedItTheSoundManager) {
  SoundManager& sound = *SoundManager::Instance();
  sound.Init();
  ASSERT_NE(sound._audioSource.get(), nullptr);
  // The scale moves to 1.25 here, but the tool's sound field is not set yet, so the pitch stays at
  // 1.
  after(1, {"D"});
  EXPECT_FLOAT_EQ(sound._audioSource->pitch(), 1.0f) << "no sound manager yet";
  tool().sound = sound;
  // One step up from 1.25 gives 1.5, and the pitch must take that same value.
  after(1.25f, {"D"});
  EXPECT_FLOAT_EQ(sound._audioSource->pitch(), 1.5f);
  world().time().setTimeScale(0.1f);
  keysPressedTogether({"A"});
  // This frame handles the refused step and leaves before the pitch is updated, so 1.5 remains.
  // The next frame has no new key press, gets as far as the pitch and copies the scale of 0.1.
  frame();
  EXPECT_FLOAT_EQ(sound._audioSource->pitch(), 1.5f) << "a too-low step skips the pitch for its frame";
  frame();
  EXPECT_FLOAT_EQ(sound._audioSource->pitch(), 0.1f);
}

// The number carries no padding zeros: 1.25 is written as "1.25" and a whole scale as "1", not
// "1.00".
TEST(TimeScaleLabel, ItIsRichTextWithTheScaleInShortestForm) {
  EXPECT_EQ(TzInGameTimeScaleTool::Label(1.25f),
            "<size=24><color=white>时间流速：<color=green>1.25</color></color></size>");
  EXPECT_EQ(TzInGameTimeScaleTool::Label(1), "<size=24><color=white>时间流速：<color=green>1</color></color></size>");
}

}  // namespace
}  // namespace devtools_testing
