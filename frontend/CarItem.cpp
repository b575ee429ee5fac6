/*
 * Fills a shop card from its table row and switches its child objects by name; a text or child the
 * card lacks is skipped.
 */
#include "frontend/CarItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <string>

namespace {

void setChildActive(const engine::SceneObject& card, std::string_view name, bool on) {
  if (engine::SceneObject* child = card.findChild(name)) child->setActive(on);
}

}  // namespace

void CarItem::Init() {
  // The lock is hidden even on a card without a table row, which then keeps its texts as they are.
  CheckLock();
  if (!tableCar) return;
  // Index counts from 0, the card from 1: Index 0 shows "1".
  if (engine::ui::Text* number = icon.get()) number->setText(std::to_string(tableCar->Index + 1));
  if (engine::ui::Text* grade = level_img.get()) grade->setText(tableCar->Level);
  if (engine::ui::Text* hp = hpaddNum.get()) hp->setText(fmt::format("+{}", tableCar->AddNum));
}

void CarItem::CheckLock() { setChildActive(object(), "lock", false); }

void CarItem::NoShowHot() {
  if (engine::SceneObject* badge = hot_new.get()) badge->setActive(false);
}

void CarItem::ShowWaiting() {
  for (std::string_view name : {"levelicon", "hpimg", "hpAddNum"}) setChildActive(object(), name, false);
  setChildActive(object(), "wait", true);
  NoShowHot();
}
