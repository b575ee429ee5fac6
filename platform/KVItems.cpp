/*
 * Turns boxed event values into plain text or JSON and keeps them in a short list ordered by first
 * insertion. Both conversions pick their branch by the variant's kind at compile time, and the
 * last branch takes the integers. The object form is assembled by hand from escaped keys and the
 * per-value JSON, so item order and the shortest float form survive.
 */
#include "platform/KVItems.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace Quenor {
namespace {

// Works in the value's own type: 0.1f gives "0.1", while widening it to double first would give
// "0.10000000149011612".
template <class F>
std::string shortest(F value) {
  // The shortest form of a double needs at most 24 characters, so the buffer cannot run out.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string quoted(const std::string& text) {
  // Broken UTF-8 in a payload must not stop the event: bad bytes become U+FFFD.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// A bool does not count, although C++ treats it as arithmetic.
bool IsNumber(const KVValue& value) {
  return std::holds_alternative<int>(value) || std::holds_alternative<std::int64_t>(value) ||
         std::holds_alternative<float>(value) || std::holds_alternative<double>(value);
}

std::string ToText(const KVValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_floating_point_v<T>) {
          if (std::isnan(v)) return "NaN";
          if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
          return shortest(v);
        } else {
          return std::to_string(v);
        }
      },
      value);
}

std::string ToJson(const KVValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return quoted(v);
        } else if constexpr (std::is_floating_point_v<T>) {
          // JSON has no NaN or infinity.
          return std::isfinite(v) ? shortest(v) : "null";
        } else {
          return std::to_string(v);
        }
      },
      value);
}

// Going through Put merges repeated keys: {a:1}, {b:2}, {a:3} ends as a=3, b=2.
KVItems::KVItems(std::initializer_list<Item> items) {
  for (const Item& item : items) Put(item.key, item.value);
}

KVItems& KVItems::Put(std::string key, KVValue value) {
  for (Item& item : items_) {
    if (item.key == key) {
      item.value = std::move(value);
      return *this;
    }
  }
  items_.push_back(Item{std::move(key), std::move(value)});
  return *this;
}

// The pointer goes into items_, so a later Put that appends may leave it dangling.
const KVValue* KVItems::Find(std::string_view key) const {
  for (const Item& item : items_) {
    if (item.key == key) return &item.value;
  }
  return nullptr;
}

std::string KVItems::ToJson() const {
  std::string out = "{";
  for (const Item& item : items_) {
    // A length of 1 means only the opening brace is there, so the first item gets no comma.
    if (out.size() > 1) out += ',';
    out += quoted(item.key);
    out += ':';
    // Qualified because the member ToJson hides the free function of the same name.
    out += Quenor::ToJson(item.value);
  }
  out += '}';
  return out;
}

}  // namespace Quenor
