/*
 * Moves a panel's left and right edges, by a jump or by a tween, and passes the OpenMusic and
 * CloseMusic events on to OnOpen and OnClose.
 */
#include "frontend/EdgeSlideAnim.h"

#include "core/EventCenter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

void EdgeSlideAnim::onCreate() {
  // A rect assigned before creation is kept; otherwise the object's own is used.
  if (!rt) rt = &engine::ui::rectOf(object());
  AddEvent();
}

void EdgeSlideAnim::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenMusic, {this, &EdgeSlideAnim::OnOpenEvent});
  EventCenter::AddListener(EventEnum::CloseMusic, {this, &EdgeSlideAnim::OnCloseEvent});
}

void EdgeSlideAnim::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenMusic, {this, &EdgeSlideAnim::OnOpenEvent});
  EventCenter::RemoveListener(EventEnum::CloseMusic, {this, &EdgeSlideAnim::OnCloseEvent});
}

void EdgeSlideAnim::OnOpenEvent(const EventPayload&) { OnOpen(); }
void EdgeSlideAnim::OnCloseEvent(const EventPayload&) { OnClose(); }

void EdgeSlideAnim::JumpHidden() {
  engine::ui::RectTransform* rect = rt.get();
  if (!rect) return;
  // A slide still running would overwrite the jump on its next step.
  left_.kill();
  right_.kill();
  // The shift is added to the current offsets, so a second call moves the edges again.
  rect->setOffsetMin(rect->offsetMin() + glm::vec2(Qx - Yx, 0.0f));
  rect->setOffsetMax(rect->offsetMax() - glm::vec2(Qy - Yy, 0.0f));
}

void EdgeSlideAnim::SlideTo(float left, float right) {
  engine::ui::RectTransform* rect = rt.get();
  if (!rect) return;
  left_.kill();
  right_.kill();
  // Each edge keeps its y, so only the horizontal place changes.
  left_ = engine::tween::offsetMin(*rect, {left, rect->offsetMin().y}, kSlideSeconds);
  right_ = engine::tween::offsetMax(*rect, {right, rect->offsetMax().y}, kSlideSeconds);
}
