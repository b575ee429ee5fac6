/*
 * Drives the page from two bus events: OpenLR slides the panel in and updates the slider through
 * the base class, CloseLR slides the panel out and switches the content off. The buttons leave the
 * panel's slide alone; they call the view switcher, whose events lead back to OnOpenLR and
 * OnClose. Panel and content are looked up by child index through Part, which gives null when
 * there is no such child, so an animation without a target is skipped.
 */
#include "gameplay/LRoffset.h"

#include "core/EventCenter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/Role.h"

void LRoffset::onCreate() {
  AddEvent();
  InitSlider();
}

void LRoffset::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenLR, EventListener(this, &LRoffset::OnOpenLR));
  EventCenter::AddListener(EventEnum::CloseLR, EventListener(this, &LRoffset::OnClose));
}

void LRoffset::RemoveEvent() {
  // These pairs must match the ones in AddEvent, or a listener would stay registered for a
  // destroyed page.
  EventCenter::RemoveListener(EventEnum::OpenLR, EventListener(this, &LRoffset::OnOpenLR));
  EventCenter::RemoveListener(EventEnum::CloseLR, EventListener(this, &LRoffset::OnClose));
}

void LRoffset::onStart() {
  BindConfirmAndSlider();
  if (engine::ui::Button* b = close.get()) b->onClick.addListener(*this, [this] { OnComfirm(); });
  if (engine::ui::Button* b = openViCloseLr.get()) {
    // This exit does not pass through OnComfirm, so it neither saves the offset here nor notifies
    // the car.
    b->onClick.addListener(*this, [] {
      if (GameUIManager* views = GameUIManager::Instance()) {
        views->CloseLR();
        views->OpenVib();
      }
    });
  }
}

void LRoffset::onEnable() {
  if (engine::ui::RectTransform* content = Part(1)) engine::tween::anchorPosX(*content, kContentX, kSeconds);
}

engine::ui::RectTransform* LRoffset::Part(size_t index) const {
  engine::SceneObject* child = index < object().childCount() ? object().child(index) : nullptr;
  return child ? child->getComponent<engine::ui::RectTransform>() : nullptr;
}

void LRoffset::OnOpenLR(const EventPayload& obj) {
  OnOpen(obj);
  Anim(obj);
  ChangeUI(obj);
  CssIsChange(obj);
}

void LRoffset::OnOpen(const EventPayload&) {
  if (engine::ui::RectTransform* panel = Part(0)) engine::tween::anchorPosY(*panel, 0, kSeconds);
  if (engine::ui::RectTransform* content = Part(1)) content->object().setActive(true);
}

void LRoffset::Anim(const EventPayload&) {
  if (engine::ui::RectTransform* panel = Part(0)) {
    const glm::vec2 at = panel->anchoredPosition();
    panel->setAnchoredPosition({at.x, at.y - kSlide});
    engine::tween::anchorPosY(*panel, 0, kSeconds);
  }
  // The flag serves a single opening: it is cleared here, so the one after pops again unless it is
  // set anew.
  if (isVi) {
    isVi = false;
    return;
  }
  engine::ui::RectTransform* content = Part(1);
  engine::SceneObject* body = content && content->object().childCount() > 0 ? content->object().child(0) : nullptr;
  if (!body) return;
  body->transform().setLocalScale(glm::vec3(0));
  // The content grows between 0.15 s and 0.3 s, so it is still growing when the panel's 0.2 s
  // slide ends.
  world().tweens().sequence(*this).insert(0.15f, engine::tween::scale(body->transform(), 1.0f, 0.15f));
}

void LRoffset::OnClose(const EventPayload&) {
  if (engine::ui::RectTransform* panel = Part(0)) engine::tween::anchorPosY(*panel, -kSlide, kSeconds);
  if (engine::ui::RectTransform* content = Part(1)) content->object().setActive(false);
}

void LRoffset::OnComfirm() {
  // The save comes before the call to the car, because ChangeRLspeed takes no argument that could
  // carry the new offset.
  SaveOffset();
  GameScriptNodeManager* hub = GameScriptNodeManager::Instance();
  if (Role* car = hub ? hub->role.get() : nullptr) car->ChangeRLspeed();
  if (engine::ui::RectTransform* content = Part(1)) {
    engine::Sequence nudge = world().tweens().sequence(*this);
    nudge.append(engine::tween::anchorPosX(*content, kNudgeX, kSeconds));
    nudge.append(engine::tween::anchorPosX(*content, kContentX, 0.05f));
  }
  if (GameUIManager* views = GameUIManager::Instance()) {
    views->CloseLR();
    views->OpenStartInit();
  }
}
