/*
 * Handles the shop grid, whose cards are this object's children in car order, with the coming-soon
 * card last. A tap runs ChildChoose, which previews the car in the showroom and records it in
 * `middleT` and `oldIdx`; USE then runs UseFaceToPlayerCenter, which takes `oldIdx` into use.
 * Enabling the shop chooses the car in use again through the same path. StartInit must run after
 * the cards are built, since it wires up only the children it finds.
 */
#include "frontend/ChooseCarShop.h"

#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/CarUseReport.h"
#include "frontend/HallCNManager.h"
#include "frontend/RoleHall.h"

#include <fmt/format.h>

namespace {

void showCar(int index) {
  HallCNManager* hub = HallCNManager::Instance();
  if (RoleHall* showroom = hub ? hub->roleHall.get() : nullptr) showroom->ChangeCarShow(index);
}

void setActive(const engine::Ref<engine::SceneObject>& ref, bool on) {
  if (engine::SceneObject* o = ref.get()) o->setActive(on);
}

}  // namespace

// The minus sign comes with the number, the plus has to be added.
std::string ChooseCarShop::HpDiffText(int difference) {
  if (difference == 0) return {};
  return difference > 0 ? fmt::format("+{}", difference) : fmt::format("{}", difference);
}

void ChooseCarShop::AddEvent() { EventCenter::AddListener(EventEnum::OnYincJM, {this, &ChooseCarShop::OnYincJM}); }
void ChooseCarShop::RemoveEvent() { EventCenter::RemoveListener(EventEnum::OnYincJM, {this, &ChooseCarShop::OnYincJM}); }

void ChooseCarShop::StartInit() {
  for (size_t i = 0; i < object().childCount(); ++i) {
    engine::SceneObject& card = *object().child(i);
    auto* button = card.getComponent<engine::ui::Button>();
    if (!button) button = &card.addComponent<engine::ui::Button>();
    // `i` is captured by value, so each card keeps its own index.
    button->onClick.addListener(*this, [this, i] { ChildChoose(static_cast<int>(i)); });
  }
  oldIdx = PlayerCenter::Instance()->CarIndex();
  OpenBtn(false, false);
}

void ChooseCarShop::onEnable() {
  if (engine::ui::Text* t = hpSub.get()) t->setText("");
  oldIdx = PlayerCenter::Instance()->CarIndex();
  // The grid may still be empty when the shop is enabled, so the choice is left to a routine that
  // waits for the cards.
  startRoutine(ChooseWhenBuilt());
  OpenBtn(false, true);
}

engine::Routine ChooseCarShop::ChooseWhenBuilt() {
  while (object().childCount() == 0) co_await engine::wait::nextFrame();
  ChildChoose(oldIdx);
  EventCenter::Dispatch(EventEnum::DescAnim);
}

void ChooseCarShop::OpenBtn(bool use, bool inUse) {
  if (engine::ui::Button* b = USE.get()) b->object().setActive(use);
  setActive(isUse, inUse);
  EventCenter::Dispatch(EventEnum::ShopUseParAnim);
}

void ChooseCarShop::OfferUse() {
  OpenBtn(true, false);
  if (engine::ui::Button* b = USE.get()) {
    // OfferUse runs again for each card tapped; without clearing first, one press of USE would
    // take and report the car several times.
    b->onClick.removeAllListeners();
    b->onClick.addListener(*this, [this] { UseFaceToPlayerCenter(); });
  }
}

void ChooseCarShop::ShowArrows(int difference) {
  setActive(hpaddimg, difference > 0);
  setActive(hpsubimg, difference < 0);
}

void ChooseCarShop::ChildChoose(int index) {
  const int count = static_cast<int>(object().childCount());
  if (index < 0 || index >= count) return;
  // The coming-soon card has no car: both the button and the mark go, while the card and index
  // chosen before stay recorded.
  if (index == count - 1) {
    OpenBtn(false, false);
    return;
  }
  engine::SceneObject& card = *object().child(static_cast<size_t>(index));
  if (middleT.get() == &card) {
    OfferUse();
    return;
  }
  PlayerCenter& player = *PlayerCenter::Instance();
  EventCenter::Dispatch(EventEnum::DescAnim);
  showCar(index);
  player.ChooseCarIdx(index);
  if (index == player.CarIndex()) {
    OpenBtn(false, true);
  } else {
    OfferUse();
  }
  // The card chosen before shrinks back, whether or not its enlarge has ended.
  enlarge_.kill();
  // `middleT` still holds the previous card here; it has to lose its frame and shrink before the
  // new card is stored below.
  if (engine::SceneObject* previous = middleT.get()) {
    if (engine::SceneObject* frame = previous->findChild("img")) frame->setActive(false);
    engine::tween::scale(previous->transform(), 1.0f, kEnlargeSeconds);
  }
  middleT = &card;
  if (engine::ui::Text* t = hp.get()) t->setText(std::to_string(player.AddHP() + player.ChooseAddHPBuff()));
  // A chosen car giving 3 against 1 for the car in use shows "+2" and `hpaddimg`; the other way
  // round it shows "-2" and `hpsubimg`.
  const int difference = player.ChooseAddHPBuff() - player.AddHPBuff();
  if (engine::ui::Text* t = hpSub.get()) t->setText(HpDiffText(difference));
  ShowArrows(difference);
  if (engine::SceneObject* frame = card.findChild("img")) frame->setActive(true);
  // This is the index USE will take, so it is set here and not in the tween's callback.
  oldIdx = index;
  enlarge_ = engine::tween::scale(card.transform(), kEnlarged, kEnlargeSeconds)
                 .whenCompleted([self = engine::Ref<ChooseCarShop>(this), cardRef = engine::Ref<engine::SceneObject>(card)] {
                   if (ChooseCarShop* shop = self.get()) shop->oldScalar = cardRef;
                 });
}

// Works on `oldIdx`, so a card must have been chosen first. The preview index is reset to -1, and
// the difference readout is emptied because the chosen car and the car in use are now the same.
void ChooseCarShop::UseFaceToPlayerCenter() {
  PlayerCenter& player = *PlayerCenter::Instance();
  player.CarIndex(oldIdx);
  showCar(oldIdx);
  player.ChooseCarIdx(-1);
  ReportCarUse(oldIdx);
  if (engine::ui::Text* t = hpSub.get()) t->setText("");
  ShowArrows(0);
  OpenBtn(false, true);
}

// Drops a preview that was not taken into use: the showroom and `oldIdx` go back to the car in
// use.
void ChooseCarShop::OnYincJM(const EventPayload&) {
  oldIdx = PlayerCenter::Instance()->CarIndex();
  showCar(oldIdx);
}
