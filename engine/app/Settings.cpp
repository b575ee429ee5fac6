/*
 * Keeps one JSON object tree, lays later values over earlier ones and reads typed values out by
 * dotted path. The typed getters go through find and then check the kind: a missing key gives the
 * fallback silently, a wrong kind gives it with a warning. Construction and merging keep the root
 * an object, which is where the path walk starts.
 */
#include "engine/app/Settings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <fstream>
#include <sstream>

namespace engine {

Settings::Settings() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

// An array, number or null is dropped, leaving the empty object from the delegated constructor.
Settings::Settings(nlohmann::json values) : Settings() {
  if (values.is_object()) *values_ = std::move(values);
}

Settings::Settings(const Settings& other) : values_(std::make_unique<nlohmann::json>(*other.values_)) {}

// A moved-from Settings stays usable: it keeps an empty object.
Settings::Settings(Settings&& other) noexcept : Settings() { values_.swap(other.values_); }

Settings& Settings::operator=(const Settings& other) {
  if (this != &other) *values_ = *other.values_;
  return *this;
}

// Swapping hands the old values to the source, so neither side is left with a null pointer, even
// on self-assignment.
Settings& Settings::operator=(Settings&& other) noexcept {
  values_.swap(other.values_);
  return *this;
}

// Defined here because unique_ptr needs the complete JSON type to delete it, and the header only
// has the forward declaration.
Settings::~Settings() = default;

bool Settings::mergeFile(const std::filesystem::path& file, bool required) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (required) log::error("settings", "cannot read settings file {}", file.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error yields a discarded value, which is not an object either,
  // so one test catches both cases.
  if (!parsed.is_object()) {
    log::error("settings", "settings file {} is not a JSON object; ignoring it", file.string());
    return false;
  }
  merge(parsed);
  log::info("settings", "settings from {}", file.string());
  return true;
}

// merge_patch descends into nested objects, replaces arrays whole and removes keys given as null:
// {"a":{"b":1,"c":2}} patched with {"a":{"b":null}} leaves {"a":{"c":2}}.
void Settings::merge(const nlohmann::json& object) {
  if (object.is_object()) values_->merge_patch(object);
}

// "content.baseUrl" steps into content, then baseUrl. An empty key returns the root, and a name
// that itself contains a dot cannot be reached. The pointer refers into the tree, so a later merge
// can invalidate it.
const nlohmann::json* Settings::find(std::string_view key) const {
  const nlohmann::json* node = values_.get();
  while (!key.empty()) {
    const size_t dot = key.find('.');
    const std::string step(key.substr(0, dot));
    if (!node->is_object()) return nullptr;
    auto it = node->find(step);
    if (it == node->end()) return nullptr;
    node = &*it;
    key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
  }
  return node;
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

void Settings::wrongKind(std::string_view key, const char* expected) const {
  log::warn("settings", "setting '{}' should be {}; using the built-in default", key, expected);
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* value = find(key);
  if (!value) return std::string(fallback);
  if (!value->is_string()) {
    wrongKind(key, "a text");
    return std::string(fallback);
  }
  return value->get<std::string>();
}

double Settings::getNumber(std::string_view key, double fallback) const {
  const nlohmann::json* value = find(key);
  if (!value) return fallback;
  if (!value->is_number() || !std::isfinite(value->get<double>())) {
    wrongKind(key, "a number");
    return fallback;
  }
  return value->get<double>();
}

int Settings::getInt(std::string_view key, int fallback) const {
  const nlohmann::json* value = find(key);
  if (!value) return fallback;
  // A value written as 3.0 is stored as a float and is refused here.
  if (!value->is_number_integer()) {
    wrongKind(key, "a whole number");
    return fallback;
  }
  // Beyond int the value would otherwise wrap around quietly.
  const bool fits = value->is_number_unsigned()
                        ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                        : value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              value->get<std::int64_t>() <= std::numeric_limits<int>::max();
  // 3000000000 is held as unsigned and exceeds 2147483647, so it gives the fallback.
  if (!fits) {
    wrongKind(key, "a whole number from -2147483648 to 2147483647");
    return fallback;
  }
  return value->get<int>();
}

bool Settings::getBool(std::string_view key, bool fallback) const {
  const nlohmann::json* value = find(key);
  if (!value) return fallback;
  if (!value->is_boolean()) {
    wrongKind(key, "true or false");
    return fallback;
  }
  return value->get<bool>();
}

}  // namespace engine
