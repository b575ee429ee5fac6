#pragma once
// A dictionary from text to any JSON value, in the order the keys were first set, with its
// JSON text form.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Quenor {

class QelJsonObject {
 public:
  QelJsonObject() = default;

  QelJsonObject& Set(const std::string& key, nlohmann::ordered_json value);
  // nullptr when the key is not there.
  [[nodiscard]] const nlohmann::ordered_json* Get(std::string_view key) const;
  [[nodiscard]] bool ContainsKey(std::string_view key) const { return Get(key) != nullptr; }
  bool Remove(std::string_view key);
  [[nodiscard]] std::size_t Count() const { return values_.size(); }
  [[nodiscard]] const nlohmann::ordered_json& Values() const { return values_; }

  [[nodiscard]] std::string ToJson() const;
  // std::nullopt (logged) for text that is not a JSON object.
  [[nodiscard]] static std::optional<QelJsonObject> FromJson(std::string_view text);

 private:
  nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

}  // namespace Quenor
