/*
 * The Row enum indexes objs, while switches and kFlags hold the four switch rows in the same order
 * counted from Vibration, so these must change together. onCreate subscribes to the open and close
 * events and loads the saved flags into the sliders; onStart wires the taps. SlideIn and OnClose
 * share tweenList, and each ends the earlier slide before it queues its own. A tap on a switch
 * goes through ToggleSwitch, which saves the flag first and leaves the knob to the
 * SliderValueChange routine.
 */
#include "frontend/SetBtnManager.h"

#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/LanguageManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"
#include "platform/DiVudAdedure.h"

#include <string>

using Vantor::DiVudAdedure;
using Vantor::DotType;
using Vantor::EnumDotData;
using Vantor::EnumDotEvent;
using Vantor::EnumDotItem;

namespace {

constexpr float kPageOpenSeconds = 0.15f;
constexpr float kBgFadeSeconds = 0.2f;
constexpr std::array<std::string_view, 2> kLanguageNames{"Chinese", "English"};
constexpr std::array<std::string_view, 2> kLanguageKeys{"Set_Language_Chinese", "Set_Language_English"};

// In kFlags the getter and setter are overloads of one name; the member pointer types here decide
// which overload each entry takes.
struct SwitchFlag {
  bool (ConfigCenter::*get)();
  void (ConfigCenter::*set)(bool);
  EnumDotItem item;
};

// Rows Vibration..ScreenVibration, in order.
const std::array<SwitchFlag, 4> kFlags{{
    {&ConfigCenter::IsVibration, &ConfigCenter::IsVibration, EnumDotItem::vibrate_switch},
    {&ConfigCenter::IsEffict, &ConfigCenter::IsEffict, EnumDotItem::sound_switch},
    {&ConfigCenter::IsHitEffict, &ConfigCenter::IsHitEffict, EnumDotItem::hitting_switch},
    {&ConfigCenter::IsScreenVibration, &ConfigCenter::IsScreenVibration, EnumDotItem::scene_shaking_switch},
}};

// The fixed margin stands in when there is no MusicCenter.
float littleX() {
  MusicCenter* music = MusicCenter::Instance();
  return music ? music->Littlex() : 159.0f;
}

}  // namespace

// A row 300 wide with a margin of 159 waits at 2 * 300 - 159 = 441.
float SetBtnManager::OffScreenX(float rowWidth) { return 2.0f * rowWidth - littleX(); }

void SetBtnManager::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenSet, {this, &SetBtnManager::OnBtnClick});
  EventCenter::AddListener(EventEnum::CloseSet, {this, &SetBtnManager::OnClose});
}

void SetBtnManager::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenSet, {this, &SetBtnManager::OnBtnClick});
  EventCenter::RemoveListener(EventEnum::CloseSet, {this, &SetBtnManager::OnClose});
}

void SetBtnManager::onCreate() {
  AddEvent();
  Init();
}

// The event centre and the language manager were given this object's pointer, so both
// registrations have to be removed before it goes away.
void SetBtnManager::onDestroy() {
  RemoveEvent();
  if (LanguageManager* languages = LanguageManager::Instance()) {
    languages->Remove({this, &SetBtnManager::RefreshLanguageOptions});
  }
}

void SetBtnManager::Init() {
  ConfigCenter& config = *ConfigCenter::Instance();
  for (size_t i = 0; i < switches.size(); ++i) {
    if (engine::ui::Slider* slider = switches[i].slider.get()) {
      // Set without notifying, so that loading the saved state does not look like a change of the
      // slider.
      slider->setValueWithoutNotify((config.*kFlags[i].get)() ? 1.0f : 0.0f);
    }
  }
}

void SetBtnManager::onStart() {
  const std::array<std::pair<Row, void (SetBtnManager::*)()>, 3> pagesRows{
      {{Alignment, &SetBtnManager::OnMusicAlignment},
       {LRSpeed, &SetBtnManager::OnLR_Speed},
       {Pingfen, &SetBtnManager::OnPingfen}}};
  for (const auto& [row, handler] : pagesRows) {
    engine::ui::RectTransform* rect = objs[row].get();
    if (!rect) continue;
    auto* button = rect->object().getComponent<engine::ui::Button>();
    // A row that has no Button of its own is given one, so the scene need not supply it.
    if (!button) button = &rect->object().addComponent<engine::ui::Button>();
    // The handler is captured by value because pagesRows is gone by the time a tap arrives.
    button->onClick.addListener(*this, [this, handler] { (this->*handler)(); });
  }
  const std::array<void (SetBtnManager::*)(), 4> switchHandlers{
      &SetBtnManager::OnVibration, &SetBtnManager::OnEffect, &SetBtnManager::OnHitEffect,
      &SetBtnManager::OnScreenVibration};
  for (size_t i = 0; i < switches.size(); ++i) {
    if (engine::ui::Button* button = switches[i].button.get()) {
      button->onClick.addListener(*this, [this, handler = switchHandlers[i]] { (this->*handler)(); });
    }
  }
  if (engine::ui::Dropdown* dropdown = language.get()) {
    dropdown->onValueChanged.addListener(*this, [this](int index) { OnLanguage(index); });
    LanguageManager::Instance()->Add({this, &SetBtnManager::RefreshLanguageOptions});
  }
}

void SetBtnManager::onEnable() { SlideIn(); }

void SetBtnManager::OnBtnClick(const EventPayload&) { SlideIn(); }

// Empties the list as well, so it holds only the tweens of the latest slide.
void SetBtnManager::FinishTweens() {
  for (engine::Tween& tween : tweenList) tween.kill(true);
  tweenList.clear();
}

// Runs on enabling and on OpenSet, so it may come twice for one opening; each run puts the active
// rows back off screen and starts the slide again.
void SetBtnManager::SlideIn() {
  FinishTweens();
  if (!contentRectTransform.alive()) contentRectTransform = object().getComponent<engine::ui::RectTransform>();
  // Counts only active rows, so a hidden row leaves no gap in the column or in the timing. With
  // the default delay the third active row sits at -17.5 - 43 * 2 = -103.5 and starts after 0.04
  // s.
  int a = 0;
  for (const auto& ref : objs) {
    engine::ui::RectTransform* row = ref.get();
    if (!row || !row->object().activeSelf()) continue;
    row->setAnchoredPosition({OffScreenX(row->size().x), kFirstRowY - kRowStep * static_cast<float>(a)});
    row->object().transform().setLocalScale(glm::vec3(1.0f));
    tweenList.push_back(
        engine::tween::anchorPosX(*row, kShownX, animTime).delay(delayTime * static_cast<float>(a)));
    ++a;
  }
  if (engine::ui::ScrollRect* scroll = ScrollRect.get()) scroll->setNormalizedPosition({1, 1});
}

// The rows leave in the order they came, the first one first. The background fade is not kept in
// tweenList, so FinishTweens does not touch it, and the page object itself stays active.
void SetBtnManager::OnClose(const EventPayload&) {
  if (engine::ui::Image* bg = SetBg.get()) engine::tween::fade(*bg, 0.0f, kBgFadeSeconds);
  FinishTweens();
  int a = 0;
  for (const auto& ref : objs) {
    engine::ui::RectTransform* row = ref.get();
    if (!row || !row->object().activeSelf()) continue;
    tweenList.push_back(engine::tween::anchorPosX(*row, OffScreenX(row->size().x), animTime)
                            .delay(delayTime * static_cast<float>(a)));
    ++a;
  }
}

void SetBtnManager::OpenPage(std::string_view name) {
  engine::SceneObject* parent = pages.get();
  engine::SceneObject* page = parent ? parent->findChild(name) : nullptr;
  if (!page) {
    engine::log::warn("hall", "settings sub-page '{}' not found", name);
    return;
  }
  // Only the page's first child is scaled; a page without children simply appears.
  engine::SceneObject* body = page->childCount() > 0 ? page->child(0) : nullptr;
  // Shrunk before the page is activated, so that it does not show at full size ahead of the tween.
  if (body) body->transform().setLocalScale(glm::vec3(0.0f));
  page->setActive(true);
  if (body) engine::tween::scale(body->transform(), 1.0f, kPageOpenSeconds);
}

void SetBtnManager::OnVibration() { ToggleSwitch(Vibration); }
void SetBtnManager::OnEffect() { ToggleSwitch(Effect); }
void SetBtnManager::OnHitEffect() { ToggleSwitch(HitEffect); }
void SetBtnManager::OnScreenVibration() { ToggleSwitch(ScreenVibration); }

void SetBtnManager::ToggleSwitch(Row row) {
  // Turns a row number into a switch index: HitEffect is row 4, so 4 - 2 = 2 picks the third entry
  // of kFlags and switches.
  const size_t i = row - Vibration;
  ConfigCenter& config = *ConfigCenter::Instance();
  // The new state comes from the saved flag and not from the knob, which may lag behind it.
  const bool now = !(config.*kFlags[i].get)();
  (config.*kFlags[i].set)(now);
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::shushu) {
    analytics.DotEvent(EnumDotEvent::install, kFlags[i].item, now ? EnumDotData::on : EnumDotData::off);
  }
  startRoutine(SliderValueChange(switches[i].slider, switches[i].button, now));
}

// The references are read again after each wait, so the loop ends if the slider disappears while
// the knob is moving. The button is off for the whole walk, which keeps a second tap from starting
// an opposite walk on the same slider.
engine::Routine SetBtnManager::SliderValueChange(engine::Ref<engine::ui::Slider> slider,
                                                 engine::Ref<engine::ui::Button> button, bool isUp) {
  if (engine::ui::Button* b = button.get()) b->setInteractable(false);
  while (engine::ui::Slider* s = slider.get()) {
    // Compared by range because steps of 0.05 do not add up to exactly 1. A full walk takes about
    // 20 steps with a wait of 0.01 s after each, and a knob already at its end stops at once.
    if (isUp ? s->value() >= 1.0f : s->value() <= 0.0f) break;
    s->setValue(s->value() + (isUp ? kKnobStep : -kKnobStep));
    co_await engine::wait::seconds(kKnobSeconds);
  }
  // Also reached when the slider is gone, so the button is not left disabled.
  if (engine::ui::Button* b = button.get()) b->setInteractable(true);
}

// The index follows the option order built from kLanguageKeys, which kLanguageNames must match. A
// third language needs this guard, both arrays and the choice of type below extended.
void SetBtnManager::OnLanguage(int index) {
  if (index != 0 && index != 1) return;
  const std::string_view name = kLanguageNames[static_cast<size_t>(index)];
  LanguageManager::Instance()->LanguageType(index == 1 ? EnumLanguageType::English : EnumLanguageType::Chinese);
  // Saves the fixed name from kLanguageNames, not the option text, which changes with the
  // language.
  ConfigCenter::Instance()->SetUserLanguage(name);
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::shushu) analytics.DotEvent(EnumDotEvent::install, EnumDotItem::language_switch, name);
}

void SetBtnManager::RefreshLanguageOptions() {
  engine::ui::Dropdown* dropdown = language.get();
  if (!dropdown) return;
  std::vector<engine::ui::Dropdown::OptionData> options;
  for (std::string_view key : kLanguageKeys) {
    engine::ui::Dropdown::OptionData option;
    option.text = LanguageManager::Instance()->GetValueToKey(key);
    options.push_back(std::move(option));
  }
  dropdown->setOptions(std::move(options));
  dropdown->refreshShownValue();
}
