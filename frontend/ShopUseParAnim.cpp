/*
 * Both events and enabling lead to OnOpen, which kills the running rise, moves the area down and
 * starts a new rise to nei.
 */
#include "frontend/ShopUseParAnim.h"

#include "core/EventCenter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

void ShopUseParAnim::onCreate() {
  // Resolved before subscribing, so the first event already finds it.
  if (!rt) rt = &engine::ui::rectOf(object());
  AddEvent();
}

void ShopUseParAnim::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenShop, {this, &ShopUseParAnim::OnOpen});
  EventCenter::AddListener(EventEnum::ShopUseParAnim, {this, &ShopUseParAnim::OnOpen});
}

void ShopUseParAnim::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenShop, {this, &ShopUseParAnim::OnOpen});
  EventCenter::RemoveListener(EventEnum::ShopUseParAnim, {this, &ShopUseParAnim::OnOpen});
}

void ShopUseParAnim::OnOpen(const EventPayload&) {
  engine::ui::RectTransform* rect = rt.get();
  if (!rect) return;
  rise_.kill();
  const glm::vec2 at = rect->anchoredPosition();
  // With the default values the drop is 0 - (-111.5) = 111.5.
  rect->setAnchoredPosition({at.x, at.y - (nei - wai)});
  rise_ = engine::tween::anchorPosY(*rect, nei, kRiseSeconds);
}
