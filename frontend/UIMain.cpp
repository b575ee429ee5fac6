/*
 * A page switch runs in two halves. ChangeActive checks the requested name, lets CloseCurrent send
 * the old page's close event and starts a timer; when that ends, Open hides the old page, sends
 * the new page's open event and records it in nowPage. Pages, kPageNames, kOpenEvents and
 * kViewNames share one index, so their order must agree.
 */
#include "frontend/UIMain.h"

#include "core/EventCenter.h"
#include "engine/tween/TweenManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"
#include "frontend/HallCNManager.h"
#include "platform/DiVudAdedure.h"
#include "platform/ShopShow.h"

#include <string>

using Vantor::DiVudAdedure;
using Vantor::DotType;
using Vantor::EnumDotData;
using Vantor::EnumDotEvent;
using Vantor::EnumDotItem;

namespace {

constexpr std::array<EventEnum, 3> kOpenEvents{EventEnum::OpenMusic, EventEnum::OpenShop, EventEnum::OpenSet};
constexpr std::array<EnumDotData, 3> kViewNames{EnumDotData::首页, EnumDotData::皮肤, EnumDotData::设置};

}  // namespace

int UIMain::PageIndex(std::string_view name) {
  for (size_t i = 0; i < kPageNames.size(); ++i) {
    if (kPageNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void UIMain::AddEvent() { EventCenter::AddListener(EventEnum::OpenUiPage, {this, &UIMain::ChangeActive}); }
void UIMain::RemoveEvent() { EventCenter::RemoveListener(EventEnum::OpenUiPage, {this, &UIMain::ChangeActive}); }

std::string_view UIMain::NameOf(const engine::ui::CanvasGroup* group) const {
  return group ? std::string_view(group->object().name()) : std::string_view();
}

void UIMain::StartInit() {
  // The background is looked up once and kept until the reference dies.
  if (setbgs.alive()) return;
  if (engine::SceneObject* bg = object().find("SetPage/SetBg")) setbgs = bg->getComponent<engine::ui::Graphic>();
}

void UIMain::ChangeActive(const EventPayload& obj) {
  const std::string* name = obj.get<std::string>();
  const int index = name ? PageIndex(*name) : -1;
  if (index < 0) {
    engine::log::warn("hall", "page switch to an unknown page '{}' ignored", name ? *name : std::string());
    return;
  }
  // The first switch has no recorded page and starts from the first one.
  if (!nowPage.alive()) nowPage = Pages[0];
  engine::ui::CanvasGroup* current = nowPage.get();
  if (!current) return;
  const std::string_view currentName = NameOf(current);
  // nowPage changes only once Open has run, so asking for the old page while a switch is waiting
  // ends here and the waiting switch goes on.
  if (currentName == *name) return;

  CloseCurrent(currentName, *name);
  // The old page stays visible until Open but takes no more taps during the wait.
  current->blocksRaycasts = false;
  pending_.kill();
  // This tween moves nothing and serves as a timer of kSwitchSeconds. Killing the earlier one
  // means that of several quick requests only the last opens its page.
  pending_ = world()
                 .tweens()
                 .to<float>(static_cast<const engine::Component*>(this), [] { return 0.0f; }, [](const float&) {},
                            1.0f, kSwitchSeconds)
                 .whenCompleted([this, index] { Open(index); });
}

// The requested name matters only for the analytics; the close event depends on the current page
// alone.
void UIMain::CloseCurrent(std::string_view current, std::string_view requested) {
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  const bool shushu = analytics.DotT() == DotType::shushu;
  if (current == kPageNames[0]) {
    if (shushu) {
      analytics.DotEvent(EnumDotEvent::home, EnumDotItem::action,
                         requested == kPageNames[1] ? EnumDotData::shop_click : EnumDotData::install_click);
    }
    EventCenter::Dispatch(EventEnum::CloseMusic);
  } else if (current == kPageNames[1]) {
    if (shushu) {
      analytics.DotEvent(EnumDotEvent::shop, EnumDotItem::action,
                         requested == kPageNames[0] ? EnumDotData::home_click : EnumDotData::install_click);
    }
    EventCenter::Dispatch(EventEnum::CloseShop);
  } else if (current == kPageNames[2]) {
    if (engine::ui::Graphic* bg = setbgs.get()) engine::tween::fade(*bg, 0.0f, kSwitchSeconds);
    EventCenter::Dispatch(EventEnum::CloseSet);
  }
}

void UIMain::Open(int index) {
  // Whatever is shown now goes, even if a later request replaced the one that started this.
  if (engine::ui::CanvasGroup* shown = nowPage.get()) shown->alpha = 0.0f;
  engine::ui::CanvasGroup* next = Pages[static_cast<size_t>(index)].get();
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::pormel) {
    analytics.DotEvent(EnumDotEvent::ue, EnumDotItem::view_show, kViewNames[static_cast<size_t>(index)]);
  }
  // Must come before the dispatch below, because ShopCarItem::OnOpen reads isShow when OpenShop
  // reaches it.
  if (HallCNManager* hub = HallCNManager::Instance(); hub && hub->shopshow) hub->shopshow->isShow = index == 1;
  // Sent while the new page still has its old alpha, so listeners can set their starting positions
  // before it is made visible.
  EventCenter::Dispatch(kOpenEvents[static_cast<size_t>(index)]);
  if (index == 2) {
    StartInit();
    if (engine::ui::Graphic* bg = setbgs.get()) engine::tween::fade(*bg, 1.0f, kSwitchSeconds);
  }
  // If the page's group is missing, nowPage keeps the old page, although that page is already
  // hidden.
  if (!next) return;
  next->alpha = 1.0f;
  next->blocksRaycasts = true;
  nowPage = next;
}

void UIMain::SeachClose() {
  if (engine::SceneObject* music = object().findChild(kPageNames[0])) {
    // Remembered so that SeachOpen can switch the same object back on.
    page = music;
    music->setActive(false);
  }
}

void UIMain::SeachOpen() {
  if (engine::SceneObject* music = page.get()) music->setActive(true);
}
