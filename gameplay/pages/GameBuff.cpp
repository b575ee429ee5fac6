#include "gameplay/pages/GameBuff.h"

#include "core/PlayerCenter.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

void GameBuff::onCreate() { instance = this; }

void GameBuff::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void GameBuff::onEnable() {
  PlayerCenter* player = PlayerCenter::Instance();
  if (!player) return;
  if (score) score->setText(fmt::format("{}%", player->AddScore()));
  if (hp) hp->setText(fmt::format("{}", player->AddHP() + player->AddHPBuff()));
  if (coin) coin->setText(fmt::format("{}%", player->AddCoin()));
}

void GameBuff::CloseAll() {
  for (const engine::Ref<engine::SceneObject>& marker :
       {hpaddimg, hpsubimg, scoreaddimg, scoresubimg, coinaddimg, coinsubimg}) {
    if (marker) marker->setActive(false);
  }
}
