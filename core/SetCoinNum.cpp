/*
 * Connects the shared balance label to the coin count and to coin changes.
 */
#include "core/SetCoinNum.h"

#include "core/CoinStarManager.h"

void SetCoinNum::registerWith(CoinStarManager& manager) { manager.AddCoinCB({this, &BalanceLabel::Refresh}); }

int SetCoinNum::balance(const CoinStarManager& manager) const { return manager.CoinNum(); }
