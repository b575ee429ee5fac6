/*
 * Slides one panel along x in answer to three events, two of which share OnOpen. Every slide goes
 * through SlideTo, which keeps a single tween in slide_.
 */
#include "frontend/UserParAnim.h"

#include "core/EventCenter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

void UserParAnim::onCreate() {
  if (!rt) rt = &engine::ui::rectOf(object());
  AddEvent();
}

void UserParAnim::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenMusic, {this, &UserParAnim::OnOpen});
  EventCenter::AddListener(EventEnum::CloseMusic, {this, &UserParAnim::OnClose});
  EventCenter::AddListener(EventEnum::HomeUsePar, {this, &UserParAnim::OnOpen});
}

void UserParAnim::RemoveEvent() {
  // Each removal names the same event and method as its AddListener.
  EventCenter::RemoveListener(EventEnum::OpenMusic, {this, &UserParAnim::OnOpen});
  EventCenter::RemoveListener(EventEnum::CloseMusic, {this, &UserParAnim::OnClose});
  EventCenter::RemoveListener(EventEnum::HomeUsePar, {this, &UserParAnim::OnOpen});
}

void UserParAnim::OnOpen(const EventPayload&) {
  engine::ui::RectTransform* rect = rt.get();
  if (!rect) return;
  // Killed before the jump, or the running tween could overwrite the new x.
  slide_.kill();
  rect->setAnchoredPosition({xXoffset, rect->anchoredPosition().y});
  SlideTo(xX);
}

// Starts from wherever the panel stands: with xX 20 and xXoffset 100 it goes to 80.
void UserParAnim::OnClose(const EventPayload&) { SlideTo(xXoffset - xX); }

void UserParAnim::SlideTo(float x) {
  engine::ui::RectTransform* rect = rt.get();
  if (!rect) return;
  slide_.kill();
  slide_ = engine::tween::anchorPosX(*rect, x, kSlideSeconds);
}
