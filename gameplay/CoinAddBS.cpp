/*
 * Lets one finish gate pay out and then shuts the rest through the static isOk, which all gates
 * share and each gate's onStart sets again.
 */
#include "gameplay/CoinAddBS.h"

#include "core/EventCenter.h"
#include "core/util/Rounding.h"
#include "gameplay/Role.h"
#include "gameplay/ScoreManager.h"

int CoinAddBS::Multiply(int coins, float buff) {
  const float product = buff * static_cast<float>(coins);
  // Ties go to the even side: 3 * 1.5 = 4.5 gives 4, while 5 * 1.5 = 7.5 gives 8.
  return static_cast<int>(core::RoundHalfEven(product));
}

void CoinAddBS::onTriggerEnter(const engine::Contact&) {
  if (!isOk) return;
  if (ScoreManager* score = ScoreManager::Instance()) score->getCoinNum = Multiply(score->getCoinNum, AddBuff);
  EventCenter::Dispatch(EventEnum::CoinGetInGame);
  object().setActive(false);
  isOk = false;
  if (Role* role = Role::Instance()) role->isTouch = false;
}
