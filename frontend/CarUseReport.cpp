/*
 * Picks the event's form by the active analytics scheme; under a scheme other than the two tested
 * here, nothing is sent.
 */
#include "frontend/CarUseReport.h"

#include "platform/DiVudAdedure.h"

void ReportCarUse(int carIndex) {
  Vantor::DiVudAdedure& analytics = *Vantor::DiVudAdedure::Instance();
  if (analytics.DotT() == Vantor::DotType::pormel) {
    analytics.DoEventMultiple(Vantor::EnumDotEvent::ue, {Vantor::EnumDotItem::button, Vantor::EnumDotData::使用皮肤,
                                                        Vantor::EnumDotItem::view_show, Vantor::EnumDotData::皮肤});
  } else if (analytics.DotT() == Vantor::DotType::shushu) {
    // Sent counting from 1, so car 0 is reported as 1.
    analytics.DotEvent(Vantor::EnumDotEvent::shop, Vantor::EnumDotItem::car_use_click, carIndex + 1);
  }
}
