#pragma once
// A label showing the coin balance; it registers with CoinStarManager at creation and shows
// every change.
#include "core/BalanceLabel.h"

class SetCoinNum : public core::BalanceLabel {
 public:
  void Refresh();

 protected:
  void onCreate() override;
};
