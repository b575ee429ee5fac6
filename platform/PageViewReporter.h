#pragma once
// A page-view reporter: while it lives it hears its page's open event, and on that event and
// whenever it is enabled it reports the page as shown (in the shushu scheme only).
#include "core/EventEnum.h"
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "platform/EnumDotEvent.h"

namespace Vantor {

class PageViewReporter : public engine::Behaviour, public IAREvent {
 public:
  void OnOpen(const EventPayload& payload = {});
  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  PageViewReporter(EventEnum openEvent, EnumDotEvent page) : openEvent_(openEvent), page_(page) {}
  void onCreate() override { AddEvent(); }
  void onDestroy() override { RemoveEvent(); }
  void onEnable() override { OnOpen(); }

 private:
  EventEnum openEvent_;
  EnumDotEvent page_;
};

}  // namespace Vantor
