/*
 * Adds and removes the listener with the same event and the same object-method pair, and turns an
 * OnOpen call into one view_show action for page_ when the scheme is shushu.
 */
#include "platform/PageViewReporter.h"

#include "core/EventCenter.h"
#include "platform/DiVudAdedure.h"

namespace Vantor {

void PageViewReporter::AddEvent() { EventCenter::AddListener(openEvent_, {this, &PageViewReporter::OnOpen}); }
void PageViewReporter::RemoveEvent() { EventCenter::RemoveListener(openEvent_, {this, &PageViewReporter::OnOpen}); }

void PageViewReporter::OnOpen(const EventPayload&) {
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::shushu) analytics.DotEvent(page_, EnumDotItem::action, EnumDotData::view_show);
}

}  // namespace Vantor
