#include "platform/QuenorSdk.h"

#include "core/GameContext.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Quenor {

QuenorSdk* QuenorSdk::Instance() { return nullptr; }

void QuenorSdk::Track(std::string_view eventName, std::string_view field, std::string_view value, EventLevel level) {
  Track(eventName, field, MakeKVValue(value), level);
}
void QuenorSdk::Track(std::string_view eventName, std::string_view field, int value, EventLevel level) {
  Track(eventName, field, MakeKVValue(value), level);
}
void QuenorSdk::Track(std::string_view eventName, std::string_view field, float value, EventLevel level) {
  Track(eventName, field, MakeKVValue(value), level);
}
void QuenorSdk::Track(std::string_view eventName, std::string_view field, KVValue value, EventLevel level) {
  if (std::holds_alternative<std::monostate>(value)) value = 1;
  KVItems items;
  items.Put(std::string(field), std::move(value));
  Track(eventName, items, level);
}
void QuenorSdk::Track(std::string_view /*eventName*/, const KVItems& /*items*/, EventLevel /*level*/) {}
void QuenorSdk::TrackUserProperty(const KVItems& /*items*/) {}

}  // namespace Quenor
