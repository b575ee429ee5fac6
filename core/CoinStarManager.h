#pragma once
// The coin and star balances the player sees. Every change is saved at once and then told to
// the registered displays, in registration order, before the setter returns:
//   "coinNum"  enciphered int, 200
//   "starNum"  enciphered int, 0
// Displays are never unregistered; one whose object has been destroyed is skipped.
// Main thread only.
#include "core/BoundAction.h"
#include "core/MonoSingleton.h"

#include <vector>

class CoinStarManager : public MonoSingleton<CoinStarManager> {
 public:
  static constexpr int kStartCoins = 200;

  // Boot: reads both balances.
  void StartInit();

  [[nodiscard]] int CoinNum() const { return coinNum; }
  void CoinNum(int value);
  [[nodiscard]] int StarNum() const { return starNum; }
  void StarNum(int value);

  // Register a display unless the same object and method is registered already.
  void AddCoinCB(core::BoundAction action);
  void AddStarCB(core::BoundAction action);

  int coinNum = 0;
  int starNum = 0;
  std::vector<core::BoundAction> CallBackStarNum;
  std::vector<core::BoundAction> CallBackCoinNum;
};
