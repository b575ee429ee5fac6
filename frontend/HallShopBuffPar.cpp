/*
 * Redraws the three texts on each enable; nothing here updates them in between.
 */
#include "frontend/HallShopBuffPar.h"

#include "core/ui/BonusReadout.h"
#include "engine/ui/Text.h"

void HallShopBuffPar::onEnable() { ShowBonuses(hp.get(), scoreBuff.get(), coinBuff.get(), ""); }
