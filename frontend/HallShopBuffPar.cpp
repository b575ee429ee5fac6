#include "frontend/HallShopBuffPar.h"

#include "core/PlayerCenter.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

void HallShopBuffPar::onEnable() {
  PlayerCenter& player = *PlayerCenter::Instance();
  if (engine::ui::Text* t = hp.get()) t->setText(fmt::format("{}", player.AddHP() + player.AddHPBuff()));
  if (engine::ui::Text* t = scoreBuff.get()) t->setText(fmt::format("{}", player.AddScore()));
  if (engine::ui::Text* t = coinBuff.get()) t->setText(fmt::format("{}", player.AddCoin()));
}
