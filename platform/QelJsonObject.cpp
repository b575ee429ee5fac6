/*
 * Wraps one ordered JSON object with keyed access and conversion to and from text; FromJson admits
 * nothing but an object, so key lookups have one to work on.
 */
#include "platform/QelJsonObject.h"

#include "platform/QelJson.h"

#include "engine/core/Log.h"

namespace Quenor {

QelJsonObject& QelJsonObject::Set(const std::string& key, nlohmann::ordered_json value) {
  // An existing key gets the new value and keeps its place; a removed key that is set again goes
  // to the end.
  values_[key] = std::move(value);
  return *this;
}

const nlohmann::ordered_json* QelJsonObject::Get(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &*found;
}

bool QelJsonObject::Remove(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return false;
  values_.erase(found);
  return true;
}

std::string QelJsonObject::ToJson() const { return QelJson::Dump(values_); }

std::optional<QelJsonObject> QelJsonObject::FromJson(std::string_view text) {
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  // A parse failure gives a discarded value instead of throwing, and that is not an object either,
  // so one test covers both.
  if (!parsed.is_object()) {
    engine::log::warn("sdk", "[QelJsonObject] FromJson: {}", parsed.is_discarded() ? "not JSON" : "not a JSON object");
    return std::nullopt;
  }
  QelJsonObject object;
  object.values_ = std::move(parsed);
  return object;
}

}  // namespace Quenor
