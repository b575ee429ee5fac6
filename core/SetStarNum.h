#pragma once
// A label showing the star balance and every change of it.
#include "core/BalanceLabel.h"

class SetStarNum : public core::BalanceLabel {
 protected:
  void registerWith(CoinStarManager& manager) override;
  [[nodiscard]] int balance(const CoinStarManager& manager) const override;
};
