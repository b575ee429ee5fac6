#include "gameplay/CoinAddBS.h"

#include "core/EventCenter.h"
#include "gameplay/Role.h"
#include "gameplay/ScoreManager.h"

#include <cfenv>
#include <cmath>

int CoinAddBS::Multiply(int coins, float buff) {
  const float product = buff * static_cast<float>(coins);
  // nearbyint follows the rounding mode, which is to-nearest-even unless someone changed it.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(product);
  std::fesetround(saved);
  return static_cast<int>(rounded);
}

void CoinAddBS::onTriggerEnter(const engine::Contact&) {
  if (!isOk) return;
  if (ScoreManager* score = ScoreManager::Instance()) score->getCoinNum = Multiply(score->getCoinNum, AddBuff);
  EventCenter::Dispatch(EventEnum::CoinGetInGame);
  object().setActive(false);
  isOk = false;
  if (Role* role = Role::Instance()) role->isTouch = false;
}
