/*
 * The cards are made once, in onCreate, as children of this object, and both animations walk those
 * children by position. OpenShop and CloseShop each build a new sequence that scales every card
 * after its own start time. The two share sequence_, so the one still running is killed before the
 * next is built.
 */
#include "frontend/ShopCarItem.h"

#include "core/AllTables.h"
#include "core/TableHelper.h"
#include "core/EventCenter.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "frontend/CarItem.h"
#include "frontend/ChooseCarShop.h"
#include "frontend/HallCNManager.h"
#include "platform/ShopShow.h"

// The stagger is divided by the number of cards, so the last one starts at 0.2 s however many
// there are. Four cards start at 0.05, 0.10, 0.15 and 0.20 s. count must not be zero.
float ShopCarItem::OpenStart(int k, int count) {
  return static_cast<float>(k + 1) * kStaggerSeconds / static_cast<float>(count);
}

// Counts from the far end: of four cards the last starts at 0 s and the first at 0.15 s.
float ShopCarItem::CloseStart(int k, int count) {
  return static_cast<float>(count - 1 - k) * kStaggerSeconds / static_cast<float>(count);
}

void ShopCarItem::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenShop, {this, &ShopCarItem::OnOpen});
  EventCenter::AddListener(EventEnum::CloseShop, {this, &ShopCarItem::OnClose});
}

void ShopCarItem::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenShop, {this, &ShopCarItem::OnOpen});
  EventCenter::RemoveListener(EventEnum::CloseShop, {this, &ShopCarItem::OnClose});
}

void ShopCarItem::onCreate() {
  AddEvent();
  // Existing children mean the grid is already there; adding more would double the cards.
  if (object().childCount() > 0) return;
  const auto* cars = Corvane::TableTool::TableHelper::AllTables().Cars.get();
  if (!cars) {
    engine::log::error("hall", "the Cars table is missing; the shop has only its coming-soon card");
  }
  const int n = cars ? static_cast<int>(cars->Data.size()) : 0;
  for (int i = 0; i < n; ++i) CreateCard(i, false);
  CreateCard(n, true);
  // Comes after the loop, so the chooser starts with the cards in place.
  if (ChooseCarShop* choose = object().getComponent<ChooseCarShop>()) choose->StartInit();
}

void ShopCarItem::CreateCard(int index, bool isLast) {
  engine::SceneObject* card = world().instantiate(kTemplate, &object());
  if (!card) {
    engine::log::error("hall", "car card template '{}' is missing", kTemplate);
    return;
  }
  engine::ui::RectTransform& rect = engine::ui::rectOf(*card);
  glm::vec3 at = rect.anchoredPosition3D();
  // Keeps the template's x and y and flattens only the depth.
  rect.setAnchoredPosition3D({at.x, at.y, 0});
  card->transform().setLocalScale(glm::vec3(1.0f));
  CarItem* item = card->getComponent<CarItem>();
  if (!item) return;
  if (isLast) {
    item->ShowWaiting();
    return;
  }
  // The table row is assigned before Init, so the card has its car when it sets itself up.
  item->tableCar = Corvane::TableTool::TableHelper::AllTables().FindTableCarsByIndex(index);
  item->Init();
}

void ShopCarItem::OnOpen(const EventPayload&) {
  const int count = static_cast<int>(object().childCount());
  HallCNManager* hub = HallCNManager::Instance();
  // UIMain::Open sets isShow just before it dispatches OpenShop, and this test relies on that
  // order.
  const bool shown = hub && hub->shopshow && hub->shopshow->isShow;
  // The page is two levels above the grid; without it, or while it is hidden, nothing is animated.
  const engine::SceneObject* page = object().parent() ? object().parent()->parent() : nullptr;
  if (count == 0 || !shown || !page || !page->activeInHierarchy()) return;
  sequence_.kill();
  auto sequence = world().tweens().sequence();
  for (int k = 0; k < count; ++k) {
    engine::SceneObject& card = *object().child(static_cast<size_t>(k));
    card.transform().setLocalScale(glm::vec3(0.0f));
    sequence.insert(OpenStart(k, count), engine::tween::scale(card.transform(), 1.0f, kCardSeconds));
    // Asked on each opening, so a lock that changed since the last one is picked up.
    if (CarItem* item = card.getComponent<CarItem>()) item->CheckLock();
  }
  sequence_ = sequence.asTween();
}

void ShopCarItem::OnClose(const EventPayload&) {
  if (!isActiveAndEnabled()) return;
  const int count = static_cast<int>(object().childCount());
  sequence_.kill();
  auto sequence = world().tweens().sequence();
  // Unlike OnOpen, no scale is set beforehand, so a close in mid-opening does not first jump the
  // cards to full size.
  for (int k = 0; k < count; ++k) {
    engine::SceneObject& card = *object().child(static_cast<size_t>(k));
    sequence.insert(CloseStart(k, count), engine::tween::scale(card.transform(), 0.0f, kCardSeconds));
  }
  sequence_ = sequence.asTween();
}
