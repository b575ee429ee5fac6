#include "core/SetCoinNum.h"

#include "core/CoinStarManager.h"

void SetCoinNum::onCreate() {
  CoinStarManager* manager = CoinStarManager::Instance();
  if (manager) manager->AddCoinCB({this, &SetCoinNum::Refresh});
  takeLabels();
  Refresh();
}

void SetCoinNum::Refresh() {
  if (const CoinStarManager* manager = CoinStarManager::Instance()) show(manager->CoinNum());
}
