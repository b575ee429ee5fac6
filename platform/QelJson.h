#pragma once
// Objects to JSON text and back through nlohmann::json: a type converts when it has the usual
// to_json / from_json next to it. Reading is forgiving about what is absent (a missing or null
// member keeps its default, see ReadMember) and strict about kinds (a text where a number
// belongs fails the whole read). Output is compact; invalid UTF-8 in a text becomes U+FFFD
// instead of failing.
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Quenor {

class QelJson {
 public:
  template <class T>
  [[nodiscard]] static std::string ToJson(const T& value) {
    return Dump(nlohmann::ordered_json(value));
  }

  // std::nullopt for text that is not JSON or does not fit T. With `error`, the reason goes
  // there; without, it is logged.
  template <class T>
  [[nodiscard]] static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
      Report(error, "not JSON");
      return std::nullopt;
    }
    try {
      return parsed.get<T>();
    } catch (const nlohmann::json::exception& wrong) {
      Report(error, wrong.what());
      return std::nullopt;
    }
  }

  [[nodiscard]] static std::string Dump(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

 private:
  static void Report(std::string* error, std::string_view why) {
    if (error) {
      *error = std::string(why);
    } else {
      engine::log::warn("sdk", "[QelJson] FromJson: {}", why);
    }
  }
};

// For from_json functions: reads member `name` into `field` when it is present and not null.
// A value of another kind throws nlohmann::json::type_error, which FromJson turns into a failed
// read.
template <class T>
void ReadMember(const nlohmann::json& object, const char* name, T& field) {
  if (!object.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &object);
  const auto found = object.find(name);
  if (found != object.end() && !found->is_null()) found->get_to(field);
}

}  // namespace Quenor
