/*
 * Runs the two effect switches and the page around them. onCreate places the knobs from the saved
 * settings; a press writes the flipped setting to ConfigCenter and starts a routine that walks the
 * knob after it. OpenVib and CloseVib move the page's panel and toggle its side content, while the
 * other two buttons open the next page through GameUIManager and then close this one. The panel
 * and side content are found by child position, so reordering the page's children breaks them.
 */
#include "gameplay/pages/sliderBtn.h"

#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameUIManager.h"

namespace {

// Gives null when the page has too few children or the child has no RectTransform; callers then
// skip that part.
engine::ui::RectTransform* childRect(engine::SceneObject& page, size_t index) {
  engine::SceneObject* child = index < page.childCount() ? page.child(index) : nullptr;
  return child ? child->getComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

void sliderBtn::onCreate() {
  AddEvent();
  ConfigCenter* config = ConfigCenter::Instance();
  if (!config) return;
  // The knob is placed without notifying, so showing the saved value does not count as a change.
  if (engine::ui::Slider* s = knob(HitEffect)) s->setValueWithoutNotify(config->IsHitEffict() ? 1.0f : 0.0f);
  if (engine::ui::Slider* s = knob(ScreenShake)) s->setValueWithoutNotify(config->IsScreenVibration() ? 1.0f : 0.0f);
}

void sliderBtn::onDestroy() { RemoveEvent(); }

void sliderBtn::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenVib, EventListener(this, &sliderBtn::OnOpen));
  EventCenter::AddListener(EventEnum::CloseVib, EventListener(this, &sliderBtn::OnClose));
}

void sliderBtn::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenVib, EventListener(this, &sliderBtn::OnOpen));
  EventCenter::RemoveListener(EventEnum::CloseVib, EventListener(this, &sliderBtn::OnClose));
}

void sliderBtn::onStart() {
  if (offOpen) offOpen->onClick.addListener(*this, [this] { OpenOff(); });
  if (objs[HitEffect]) objs[HitEffect]->onClick.addListener(*this, [this] { OnHitEffect(); });
  if (objs[ScreenShake]) objs[ScreenShake]->onClick.addListener(*this, [this] { OnScreenVibration(); });
  if (comfirm) comfirm->onClick.addListener(*this, [this] { OnComfirm(); });
}

// The enum value is the index into objs, so the buttons must be stored in that order. The slider
// is looked up by child name on each call, and a missing button, child or component gives null.
engine::ui::Slider* sliderBtn::knob(Switch which) const {
  engine::ui::Button* button = objs[which].get();
  engine::SceneObject* slider = button ? button->object().find(SLIDER) : nullptr;
  return slider ? slider->getComponent<engine::ui::Slider>() : nullptr;
}

void sliderBtn::OnOpen(const EventPayload&) {
  if (engine::ui::RectTransform* panel = childRect(object(), 0)) engine::tween::anchorPosY(*panel, 0.0f, 0.2f);
  if (engine::ui::RectTransform* side = childRect(object(), 1)) side->object().setActive(true);
}

void sliderBtn::OnClose(const EventPayload&) {
  if (engine::ui::RectTransform* panel = childRect(object(), 0)) engine::tween::anchorPosY(*panel, -160.0f, 0.2f);
  // The side content vanishes at once while the panel takes 0.2 s to slide down to -160.
  if (engine::ui::RectTransform* side = childRect(object(), 1)) side->object().setActive(false);
}

void sliderBtn::OnHitEffect() {
  ConfigCenter* config = ConfigCenter::Instance();
  if (!config) return;
  const bool now = !config->IsHitEffict();
  // The same name reads without an argument and writes with one. Saving comes before the walk, so
  // the setting holds even if the animation is cut short.
  config->IsHitEffict(now);
  startRoutine(SliderValueChange(HitEffect, now));
}

void sliderBtn::OnScreenVibration() {
  ConfigCenter* config = ConfigCenter::Instance();
  if (!config) return;
  const bool now = !config->IsScreenVibration();
  config->IsScreenVibration(now);
  startRoutine(SliderValueChange(ScreenShake, now));
}

engine::Routine sliderBtn::SliderValueChange(Switch which, bool isUp) {
  // One knob walk at a time: a second press while it moves would start a walk the other way.
  engine::Ref<engine::ui::Button> button = objs[which];
  if (button) button->setInteractable(false);
  // The slider is looked up again on each step because it may be gone after a wait; the loop then
  // just ends.
  while (engine::ui::Slider* s = knob(which)) {
    // Comparing with >= and <= rather than equality lets the walk stop despite rounding in the
    // 0.05 steps. From 0 to 1 takes about 20 steps, some 0.2 s of waits.
    if (isUp ? s->value() >= 1.0f : s->value() <= 0.0f) break;
    s->setValue(s->value() + (isUp ? kKnobStep : -kKnobStep));
    co_await engine::wait::seconds(kKnobSeconds);
  }
  // Both ways out of the loop reach this line, so a vanished slider does not leave the button
  // locked.
  if (button) button->setInteractable(true);
}

void sliderBtn::OpenOff() {
  // Runs before OpenLR so the steering page is already marked when it opens. The test is needed
  // because calling an empty std::function throws.
  if (lroo) lroo();
  if (GameUIManager* views = GameUIManager::Instance()) {
    views->OpenLR();
    views->CloseVib();
  }
}

void sliderBtn::OnComfirm() {
  if (engine::ui::RectTransform* side = childRect(object(), 1)) {
    // The second move starts 0.2 s later, so the callback keeps a reference it can test instead of
    // the raw pointer.
    engine::Ref<engine::ui::RectTransform> nudged = side;
    engine::tween::anchorPosX(*side, -27.0f, 0.2f).whenCompleted([nudged] {
      if (nudged) engine::tween::anchorPosX(*nudged, 32.59998f, 0.05f);
    });
  }
  if (GameUIManager* views = GameUIManager::Instance()) {
    views->OpenStartInit();
    views->CloseVib();
  }
}
