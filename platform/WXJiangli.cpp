/*
 * Connects the popup's two buttons, reports its showing and the rate click to analytics, and pays
 * for rating. The reward runs in the callback given to Rate, not in the click handler itself.
 * Events go out only when DotT is shushu.
 */
#include "platform/WXJiangli.h"

#include "core/CoinStarManager.h"
#include "core/SavedPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "platform/DiVudAdedure.h"

namespace Vantor {

void WXJiangli::onStart() {
  // A button that is not set is skipped, leaving the popup usable without it.
  if (engine::ui::Button* b = close.get()) b->onClick.addListener(*this, [this] { OnClose(); });
  if (engine::ui::Button* b = toRate.get()) b->onClick.addListener(*this, [this] { OnToRate(); });
}

void WXJiangli::onEnable() {
  RatePopup::onEnable();
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::shushu) analytics.DotEvent(EnumDotEvent::rating, EnumDotItem::action, EnumDotData::view_show);
}

void WXJiangli::OnToRate() {
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::shushu) {
    analytics.DotEvent(EnumDotEvent::rating, EnumDotItem::action, EnumDotData::rating_click);
  }
  Rate([](RatePopup& popup) {
    CoinStarManager& coins = *CoinStarManager::Instance();
    // Adds to the current balance: 50 coins become 250. The flag is stored before the popup
    // closes.
    coins.CoinNum(coins.CoinNum() + kCoins);
    core::SavedPrefs::of(popup.world()).setBool("torating", true);
    popup.OnClose();
  });
}

}  // namespace Vantor
