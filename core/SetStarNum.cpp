/*
 * Connects the shared balance label to the star count and to star changes.
 */
#include "core/SetStarNum.h"

#include "core/CoinStarManager.h"

void SetStarNum::registerWith(CoinStarManager& manager) { manager.AddStarCB({this, &BalanceLabel::Refresh}); }

int SetStarNum::balance(const CoinStarManager& manager) const { return manager.StarNum(); }
