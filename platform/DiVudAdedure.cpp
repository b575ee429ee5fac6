/*
 * Turns typed event calls into calls on QuenorSdk's static Track and TrackUserProperty, adding the
 * fixed level to events. Single-pair events pass their name, key and value straight on; the list
 * forms first go through PairUp, which flattens the entries into values for the SDK to pair. No
 * scheme is checked here, so a caller that skips the dotType test still sends.
 */
#include "platform/DiVudAdedure.h"

#include "platform/EventLevel.h"
#include "platform/QuenorSdk.h"

namespace Vantor {
namespace {

constexpr Quenor::EventLevel kLevel = Quenor::EventLevel::Level_10;

}  // namespace

void DiVudAdedure::onCreate() {
  MonoSingleton<DiVudAdedure>::onCreate();
  showDebug = false;  // there is no editor to run inside
}

void DiVudAdedure::DotEvent(DotName eventName, DotName field, std::string_view value) {
  Quenor::QuenorSdk::Track(eventName.text(), field.text(), value, kLevel);
}

void DiVudAdedure::DotEvent(DotName eventName, DotName field, int value) {
  Quenor::QuenorSdk::Track(eventName.text(), field.text(), value, kLevel);
}

void DiVudAdedure::DotEvent(DotName eventName, DotName field, float value) {
  Quenor::QuenorSdk::Track(eventName.text(), field.text(), value, kLevel);
}

void DiVudAdedure::DoEventMultiple(DotName eventName, std::initializer_list<DotObject> keyValues) {
  Quenor::QuenorSdk::Track(eventName.text(), PairUp(keyValues.begin(), keyValues.end()), kLevel);
}

void DiVudAdedure::DoEventMultiple(DotName eventName, const std::vector<DotObject>& keyValues) {
  Quenor::QuenorSdk::Track(eventName.text(), PairUp(keyValues.data(), keyValues.data() + keyValues.size()), kLevel);
}

void DiVudAdedure::SetUserProperty(std::initializer_list<DotObject> data) {
  Quenor::QuenorSdk::TrackUserProperty(PairUp(data.begin(), data.end()));
}

void DiVudAdedure::SetUserProperty(const std::vector<DotObject>& data) {
  Quenor::QuenorSdk::TrackUserProperty(PairUp(data.data(), data.data() + data.size()));
}

// Both pointers must belong to one array; equal pointers, as from an empty vector, give nothing to
// pair.
Quenor::KVItems DiVudAdedure::PairUp(const DotObject* begin, const DotObject* end) {
  std::vector<Quenor::KVValue> values;
  values.reserve(static_cast<size_t>(end - begin));
  // The value is copied, since the entries are reached as const.
  for (const DotObject* each = begin; each != end; ++each) values.push_back(each->value());
  return Quenor::QuenorSdk::ObjectsToKvItems(&values);
}

}  // namespace Vantor
