/*
 * Publishes itself as the shared instance and refills three texts through ShowBonuses at each
 * enabling, while CloseAll hides whichever markers are set.
 */
#include "gameplay/pages/GameBuff.h"

#include "core/ui/BonusReadout.h"
#include "engine/ui/Text.h"

void GameBuff::onCreate() { instance = this; }

void GameBuff::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void GameBuff::onEnable() {
  ShowBonuses(hp.get(), score.get(), coin.get(), "%");
}

void GameBuff::CloseAll() {
  for (const engine::Ref<engine::SceneObject>& marker :
       {hpaddimg, hpsubimg, scoreaddimg, scoresubimg, coinaddimg, coinsubimg}) {
    if (marker) marker->setActive(false);
  }
}
