/*
 * Two tweens carry the animation: slide_ moves the panel sideways and pop_ scales the description.
 * Each is killed before it is replaced, so opening and closing can interrupt one another. ShowAnim
 * runs on enabling and on OpenShop, and isnew makes sure the rest place is taken only once.
 */
#include "frontend/ShopBuffPar.h"

#include "core/EventCenter.h"
#include "core/ui/BonusReadout.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

void ShopBuffPar::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenShop, {this, &ShopBuffPar::OnOpen});
  EventCenter::AddListener(EventEnum::CloseShop, {this, &ShopBuffPar::OnClose});
  EventCenter::AddListener(EventEnum::DescAnim, {this, &ShopBuffPar::DescShow});
}

void ShopBuffPar::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenShop, {this, &ShopBuffPar::OnOpen});
  EventCenter::RemoveListener(EventEnum::CloseShop, {this, &ShopBuffPar::OnClose});
  EventCenter::RemoveListener(EventEnum::DescAnim, {this, &ShopBuffPar::DescShow});
}

void ShopBuffPar::OnOpen(const EventPayload&) { ShowAnim(); }

void ShopBuffPar::ShowAnim() {
  if (!rct) rct = &engine::ui::rectOf(object());
  engine::ui::RectTransform* rect = rct.get();
  if (!rect) return;
  // Read before the panel is first moved; on a later opening the panel may be out or in mid-slide,
  // and that x would be wrong.
  if (!isnew) xxx = rect->anchoredPosition().x;
  ShowBonuses(hp.get(), score.get(), coin.get(), "%");
  if (!isnew) {
    const glm::vec2 at = rect->anchoredPosition();
    // With a rest x of 200 the first slide runs from 80 to 200.
    rect->setAnchoredPosition({at.x - kSlideDistance, at.y});
    isnew = true;
  }
  slide_.kill();
  slide_ = engine::tween::anchorPosX(*rect, xxx, kSlideSeconds);
  DescShow();
}

void ShopBuffPar::DescShow(const EventPayload&) {
  engine::SceneObject* box = desc.get();
  if (!box) return;
  pop_.kill();
  // Back to zero first, so a repeated DescAnim plays the whole pop again.
  box->transform().setLocalScale(glm::vec3(0.0f));
  pop_ = engine::tween::scale(box->transform(), 1.0f, kSlideSeconds);
}

void ShopBuffPar::OnClose(const EventPayload&) {
  // When the scene leaves rct unset, the first ShowAnim fills it, so a close before that ends
  // here.
  engine::ui::RectTransform* rect = rct.get();
  if (!rect) return;
  slide_.kill();
  slide_ = engine::tween::anchorPosX(*rect, xxx - kSlideDistance, kSlideSeconds);
  if (engine::SceneObject* box = desc.get()) {
    pop_.kill();
    pop_ = engine::tween::scale(box->transform(), 0.0f, kSlideSeconds);
  }
}
