#include "core/SetStarNum.h"

#include "core/CoinStarManager.h"

void SetStarNum::onCreate() {
  CoinStarManager* manager = CoinStarManager::Instance();
  if (manager) manager->AddStarCB({this, &SetStarNum::Refresh});
  takeLabels();
  Refresh();
}

void SetStarNum::Refresh() {
  if (const CoinStarManager* manager = CoinStarManager::Instance()) show(manager->StarNum());
}
