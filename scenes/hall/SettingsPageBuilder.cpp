/*
 * Builds the settings page in one pass and leaves its sub-pages switched off. `buildSettingsPage`
 * puts the manager on the page, makes the scroll view, then adds one row per setting, storing each
 * row's rect and control in the manager as it goes. The three sub-pages follow, each with its
 * behaviour on the page object and its visible parts inside the body. Last, the manager gets the
 * scroll parts and the background, and the language dropdown is filled and set to the current
 * language, which needs the pointer stored while the rows were built.
 */
#include "scenes/hall/SettingsPageBuilder.h"

#include "core/LanguageManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/AlignmentSetPage.h"
#include "frontend/HallLRset.h"
#include "frontend/SetBtnManager.h"
#include "platform/ratingUS.h"
#include "scenes/Look.h"
#include "scenes/SteeringControls.h"
#include "scenes/UiBuilder.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace scenes::hall {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::text::TextAnchor;
namespace ui = engine::ui;
using namespace look;

// The rows are laid out in list units (43 a row) and the list is shown scaled up to the page.
constexpr float kListScale = 3.2f;
constexpr glm::vec2 kRowSize{300, 38};
// Height in list units: eight rows at 43 make 344, about 1101 once scaled by 3.2. Another row
// needs the 8 raised as well.
constexpr glm::vec2 kContentSize{317, 8 * SetBtnManager::kRowStep};

// The button sits on the face and the glyph is its child, so the whole `size` is the button's
// area, not just the glyph. The caller attaches the listener.
ui::Button& glyphButton(const UiBuilder& b, SceneObject& parent, const std::string& name, std::string_view glyph,
                        glm::vec2 centre, glm::vec2 size, Color color) {
  ui::Image& face = b.image(parent, name, centre, size, color);
  b.label(face.object(), "Glyph", glyph, 64, {0, 0}, size);
  return face.object().addComponent<ui::Button>();
}

// A sub-page: a veil over the settings list and its body (the first child, which opens by
// scaling up). Built inactive; its behaviour wakes at its first opening.
SceneObject& subPage(const UiBuilder& b, SceneObject& pages, const std::string& name, glm::vec2 bodySize,
                     const std::string& bodyName = "Body") {
  SceneObject& page = b.stretched(pages, name);
  page.addComponent<ui::Image>().setColor(kVeil);
  // The veil is a component of the page itself, so this body becomes child 0. The page builders
  // fetch it with `page.child(0)`; anything parented to the page earlier would be taken for the
  // body.
  ui::Image& body = b.image(page, bodyName, {0, 60}, bodySize, kDusk);
  look::addGlow(body, 10);
  return page;
}

// Four short ticks half a second apart: the beat the player lines the marker up with.
engine::AudioClipPtr beatClip() {
  constexpr int kRate = 22050;
  constexpr float kBeat = 0.5f;
  constexpr int kBeats = 4;
  // 22050 × 0.5 × 4 gives 44100 zeroed samples, two seconds of mono sound. The ticks start at 0,
  // 11025, 22050 and 33075, and the silence after the last keeps the beat even if the clip is
  // played end to end.
  std::vector<float> samples(static_cast<size_t>(kRate * kBeat * kBeats), 0.0f);
  for (int beat = 0; beat < kBeats; ++beat) {
    const auto start = static_cast<size_t>(static_cast<float>(beat) * kBeat * kRate);
    // A tick is 22050 / 25 = 882 samples, 40 ms. By then the decay is down to exp(-2.4), about
    // 0.09, and the 1200 Hz tone has made 48 full cycles, so it stops close to zero instead of
    // with a click.
    for (size_t i = 0; i < kRate / 25 && start + i < samples.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      samples[start + i] = 0.6f * std::exp(-t * 60.0f) * std::sin(2.0f * std::numbers::pi_v<float> * 1200.0f * t);
    }
  }
  return engine::AudioClip::create("alignment_beat", kRate, 1, std::move(samples));
}

// The behaviour and the audio source holding the beat share the page object, while everything
// visible hangs under the body. The behaviour reaches the visible parts through the pointers set
// near the end.
void buildAlignmentPage(const UiBuilder& b, SceneObject& pages) {
  SceneObject& page = subPage(b, pages, std::string(SetBtnManager::MUSIC_ALIGNMENT), {900, 1340});
  page.addComponent<engine::AudioSource>().setClip(beatClip());
  auto& calibration = page.addComponent<AlignmentSetPage>();
  SceneObject& body = *page.child(0);
  b.localisedLabel(body, "Title", "Set_Alignment", 60, {0, 590}, {820, 90}).setColor(kNeon);
  b.localisedLabel(body, "Tip", "Set_Alignment_Tip", 36, {0, 490}, {820, 100}).setColor(kSoft);

  ui::Image& track = b.image(body, "BasePng", {-160, -10}, {170, 760}, kTrack);
  ui::Image& line = b.image(track.object(), "Line", {0, 0}, {0, 12}, kNeon);
  // Replaces the placement given to `image`: stretched along the track's top edge, so the line is
  // as wide as the track (170) and hangs 12 down from the top.
  ui::rectOf(line.object()).set({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 12});
  line.raycastTarget = false;
  ui::Image& marker = b.image(track.object(), "pLine", {0, 0}, {0, 8}, kPink);
  // Stretched too, but 40 wider than the track: 210 in all, so the marker sticks out 20 on each
  // side at mid-height.
  ui::rectOf(marker.object()).set({0, .5f}, {1, .5f}, {.5f, .5f}, {0, 0}, {40, 8});
  marker.raycastTarget = false;
  ui::Image& above = b.image(track.object(), "pLineU", {0, 0}, {0, 0}, faded(kNeon, 0.5f));
  // The two bars stand 12 off the track's right side, one hanging from the top corner, the other
  // rising from the bottom one. Each is 380, half the track's 760, so they meet at the marker's
  // starting height.
  ui::rectOf(above.object()).set({1, 1}, {1, 1}, {0, 1}, {12, 0}, {14, 380});
  ui::Image& below = b.image(track.object(), "pLineB", {0, 0}, {0, 0}, faded(kPink, 0.7f));
  ui::rectOf(below.object()).set({1, 0}, {1, 0}, {0, 0}, {12, 0}, {14, 380});
  // A tap on the track leaves a mark where the line is.
  auto& tapMark = track.object().addComponent<ui::Button>();

  ui::Text& delay = b.label(body, "DelayTime", AlignmentSetPage::TimeText(0), 72, {200, 180}, {360, 110});
  delay.setColor(kNeon);
  auto& add = glyphButton(b, body, "Add", "+", {200, 20}, {160, 120}, kPink);
  auto& sub = glyphButton(b, body, "Sub", "−", {200, -130}, {160, 120}, kTrack);
  auto& confirm = b.textButton(body, "Confirm", "Game_Set_Confirm", {0, -560}, {420, 110}, kPink);

  calibration.baseBg = &ui::rectOf(track.object());
  calibration.line = &ui::rectOf(line.object());
  calibration.pLine = &ui::rectOf(marker.object());
  calibration.pLineU = &ui::rectOf(above.object());
  calibration.pLineB = &ui::rectOf(below.object());
  calibration.timeUI = &delay;
  // The lambdas hold the component by reference, so it must still exist whenever one of these
  // buttons is clicked.
  add.onClick.addListener(calibration, [&calibration] { calibration.addBtn(); });
  sub.onClick.addListener(calibration, [&calibration] { calibration.subBtn(); });
  tapMark.onClick.addListener(calibration, [&calibration] { calibration.LineClone(); });
  confirm.onClick.addListener(calibration, [&calibration] { calibration.OnBtnConfirm(); });
  page.setActive(false);
}

void buildSensitivityPage(const UiBuilder& b, SceneObject& pages) {
  SceneObject& page = subPage(b, pages, std::string(SetBtnManager::LR_SPEED), {880, 720}, "Bg");
  buildSteeringControls(b, *page.child(0), page.addComponent<HallLRset>());
  page.setActive(false);
}

void buildRatingPage(const UiBuilder& b, SceneObject& pages) {
  SceneObject& page = subPage(b, pages, std::string(SetBtnManager::PINGFEN), {860, 560});
  auto& rating = page.addComponent<Vantor::ratingUS>();
  SceneObject& body = *page.child(0);
  b.localisedLabel(body, "Title", "Set_RateUs", 60, {0, 180}, {800, 100}).setColor(kNeon);
  b.localisedLabel(body, "Desc", "Rate_Desc", 40, {0, 60}, {780, 120}).setColor(kSoft);
  rating.RATE = &b.textButton(body, "RATE", "Rate_Yes", {0, -90}, {460, 110}, kPink);
  rating.close = &b.textButton(body, "Close", "Rate_Later", {0, -200}, {300, 70}, kTrack);
  page.setActive(false);
}

// A switch: the button "Btn" and, inside it, the slider "Slider" whose knob shows the state.
SetBtnManager::Switch buildSwitch(const UiBuilder& b, SceneObject& row) {
  ui::Image& face = b.image(row, "Btn", {112, 0}, {56, 24}, kTrack);
  SceneObject& area = b.element(face.object(), "Slider", {0, 0}, {34, 24});
  ui::Image& knob = b.image(area, "Handle", {0, 0}, {0, 0}, kNeon);
  // The knob's centre starts on the left edge of the 34-wide area, 17 from the button's middle.
  // With its half width of 10 it reaches 27, just inside the face's 28.
  ui::rectOf(knob.object()).set({0, .5f}, {0, .5f}, {.5f, .5f}, {0, 0}, {20, 20});
  knob.raycastTarget = false;
  auto& slider = area.addComponent<ui::Slider>();
  slider.setHandleRect(&ui::rectOf(knob.object()));
  return {&face.object().addComponent<ui::Button>(), &slider};
}

// The caption starts empty; `buildSettingsPage` fills the options and picks the value once the
// manager holds this dropdown.
ui::Dropdown& buildLanguageDropdown(const UiBuilder& b, SceneObject& row) {
  ui::Image& face = b.image(row, "DP", {104, 0}, {72, 26}, kTrack);
  ui::Text& caption = b.label(face.object(), "Label", "", 12, {0, 0}, {72, 26});
  caption.setColor(kNeon);
  auto& dropdown = face.object().addComponent<ui::Dropdown>();
  dropdown.itemFont = b.font;
  dropdown.setCaptionText(&caption);
  return dropdown;
}

}  // namespace

// `setBg` belongs to the caller and only its address is stored, so it has to outlive the manager's
// use of it.
void buildSettingsPage(const UiBuilder& b, SceneObject& page, ui::Image& setBg) {
  auto& manager = page.addComponent<SetBtnManager>();
  ui::Image& viewport = b.image(page, "Scroll View", {0, -20}, {1040, 1440}, Color{0, 0, 0, 0});
  viewport.object().addComponent<ui::RectMask2D>();
  auto& scroll = viewport.object().addComponent<ui::ScrollRect>();
  scroll.horizontal = false;
  scroll.setViewport(&ui::rectOf(viewport.object()));
  SceneObject& content = ui::createElement(b.world, "Content", viewport.object());
  // Anchor and pivot are both the top left corner, so the scale below grows the list right and
  // down without shifting its start. 317 becomes about 1014, within the viewport's 1040.
  ui::rectOf(content).set({0, 1}, {0, 1}, {0, 1}, {0, 0}, kContentSize);
  content.transform().setLocalScale(glm::vec3(kListScale, kListScale, 1.0f));
  scroll.setContent(&ui::rectOf(content));

  // The order must match the manager's row numbers: the index picks the label here and the control
  // below, so swapping two keys would put a label beside the wrong control.
  const std::array<std::string_view, SetBtnManager::RowCount> keys{
      "Set_Alignment", "Set_Sensitivity", "Set_Vibration", "Set_Effect",
      "Set_HitEffect", "Set_ScreenShake", "Set_Language",  "Set_RateUs"};
  for (size_t i = 0; i < keys.size(); ++i) {
    ui::Image& row = b.image(content, "Row" + std::to_string(i), {0, 0}, kRowSize, i % 2 ? kRowOdd : kRowEven);
    ui::RectTransform& rect = ui::rectOf(row.object());
    rect.set({0, 1}, {0, 1}, {0, .5f}, {SetBtnManager::kShownX, SetBtnManager::kFirstRowY - SetBtnManager::kRowStep * static_cast<float>(i)},
             kRowSize);
    // The label spans -140 to 40 from the row's middle. The widest control, the dropdown, starts
    // at 68, so a longer label box has 28 units to spare.
    b.localisedLabel(row.object(), "Label", keys[i], 13, {-50, 0}, {180, 34}, TextAnchor::MiddleLeft).setColor(kSoft);
    manager.objs[i] = &rect;
    // The subtraction turns a row number into a switch number, making the Vibration row
    // `switches[0]`. This relies on the switch rows being consecutive.
    if (i >= SetBtnManager::Vibration && i <= SetBtnManager::ScreenVibration) {
      manager.switches[i - SetBtnManager::Vibration] = buildSwitch(b, row.object());
    } else if (i == SetBtnManager::Language) {
      manager.language = &buildLanguageDropdown(b, row.object());
    } else {
      b.label(row.object(), "Go", "›", 20, {130, 0}, {30, 34}).setColor(kNeon);
    }
  }

  SceneObject& pages = b.stretched(page, "SetPages");
  buildAlignmentPage(b, pages);
  buildSensitivityPage(b, pages);
  buildRatingPage(b, pages);

  manager.pages = &pages;
  manager.ScrollRect = &scroll;
  manager.contentRectTransform = &ui::rectOf(content);
  manager.SetBg = &setBg;
  manager.RefreshLanguageOptions();
  // The options are in place before the value is chosen: 1 for English, 0 for any other language.
  // Setting it without notifying keeps this from counting as a choice by the player.
  if (ui::Dropdown* dropdown = manager.language.get()) {
    dropdown->setValueWithoutNotify(LanguageManager::Instance()->LanguageType() == EnumLanguageType::English ? 1 : 0);
  }
}

}  // namespace scenes::hall
