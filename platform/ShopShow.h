#pragma once
// The shop page's view reporter; isShow is set by the hall's page switcher while the shop page
// is the one shown (the shop's card grid reads it).
#include "platform/PageViewReporter.h"

namespace Vantor {

class ShopShow : public PageViewReporter {
 public:
  ShopShow() : PageViewReporter(EventEnum::OpenShop, EnumDotEvent::shop) {}
  bool isShow = false;
};

}  // namespace Vantor
