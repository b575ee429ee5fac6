/*
 * Connects the rate popup's buttons and reports its appearance and the rate click to analytics
 * when the channel is shushu. OnRate reports first, then starts Rate, whose callback saves the
 * "torating" flag and closes the popup.
 */
#include "platform/ratingUS.h"

#include "core/SavedPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "platform/DiVudAdedure.h"

namespace Vantor {

void ratingUS::onStart() {
  // A button reference that resolves to nothing is skipped, leaving that button without a
  // listener.
  if (engine::ui::Button* b = RATE.get()) b->onClick.addListener(*this, [this] { OnRate(); });
  if (engine::ui::Button* b = close.get()) b->onClick.addListener(*this, [this] { OnClose(); });
}

void ratingUS::onEnable() {
  RatePopup::onEnable();
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::shushu) {
    analytics.DotEvent(EnumDotEvent::install, EnumDotItem::rate_action, EnumDotData::view_show);
  }
}

void ratingUS::OnRate() {
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::shushu) {
    analytics.DotEvent(EnumDotEvent::install, EnumDotItem::rate_action, EnumDotData::rate_click);
  }
  Rate([](RatePopup& popup) {
    core::SavedPrefs::of(popup.world()).setBool("torating", true);
    popup.OnClose();
  });
}

}  // namespace Vantor
