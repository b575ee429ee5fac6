/*
 * Formats the PlayerCenter's bonuses as they stand at the moment of the call; nothing is
 * subscribed, so a later change shows only after another call.
 */
#include "core/ui/BonusReadout.h"

#include "core/PlayerCenter.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

void ShowBonuses(engine::ui::Text* hp, engine::ui::Text* score, engine::ui::Text* coin, std::string_view percent) {
  PlayerCenter* player = PlayerCenter::Instance();
  if (!player) return;
  if (hp) hp->setText(fmt::format("{}", player->AddHP() + player->AddHPBuff()));
  if (score) score->setText(fmt::format("{}{}", player->AddScore(), percent));
  if (coin) coin->setText(fmt::format("{}{}", player->AddCoin(), percent));
}
