#pragma once
// A label showing the star balance; it registers with CoinStarManager at creation and shows
// every change.
#include "core/BalanceLabel.h"

class SetStarNum : public core::BalanceLabel {
 public:
  void Refresh();

 protected:
  void onCreate() override;
};
