/*
 * Both slides look up the panel's own rect if none is set, so either may run first. The listener
 * is removed with the same object and method it was added with, so the two calls must stay in
 * step.
 */
#include "frontend/ResultScoreAnim.h"

#include "core/EventCenter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

void ResultScoreAnim::Anim() {
  if (!rt) rt = &engine::ui::rectOf(object());
  engine::tween::anchorPosX(*rt, xX, kInTime);
}

void ResultScoreAnim::OnClose(const EventPayload&) {
  if (!rt) rt = &engine::ui::rectOf(object());
  engine::tween::anchorPosX(*rt, wai, kOutTime);
}

void ResultScoreAnim::AddEvent() { EventCenter::AddListener(EventEnum::CloseResult, {this, &ResultScoreAnim::OnClose}); }

void ResultScoreAnim::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::CloseResult, {this, &ResultScoreAnim::OnClose});
}
