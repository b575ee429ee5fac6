#pragma once
// The payload of an analytics event or a user property: text keys in the order they were first
// put, each with a value that keeps its kind (nothing, int, 64-bit int, float, double, bool or
// text), because the back end gets numbers as numbers and everything else as text.
//
//   KVItems items;
//   items.Put("level_id", 3).Put("level_name", "US001").Put(EnumDotItem::view_show, EnumDotData::首页);
//
// An enumeration goes in as its name: Put(key, value) takes any enumeration for which an
// EnumName(value) is found next to it (returning text), and a key may be such an enumeration too.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Quenor {

// A boxed value; std::monostate is the absent (null) value.
using KVValue = std::variant<std::monostate, int, std::int64_t, float, double, bool, std::string>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumName(e) } -> std::convertible_to<std::string_view>;
};

// A value of any arithmetic type in the kind it keeps: bool, float, double, int (up to 32 bits,
// unsigned only below 32) or 64-bit int.
template <class T>
  requires std::is_arithmetic_v<T>
[[nodiscard]] KVValue MakeKVValue(T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return KVValue(std::in_place_type<bool>, value);
  } else if constexpr (std::is_same_v<T, float>) {
    return KVValue(std::in_place_type<float>, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return KVValue(std::in_place_type<double>, static_cast<double>(value));
  } else if constexpr (sizeof(T) < sizeof(int) || (sizeof(T) == sizeof(int) && std::is_signed_v<T>)) {
    return KVValue(std::in_place_type<int>, static_cast<int>(value));
  } else {
    return KVValue(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(value));
  }
}
[[nodiscard]] inline KVValue MakeKVValue(std::string text) { return KVValue(std::in_place_type<std::string>, std::move(text)); }
[[nodiscard]] inline KVValue MakeKVValue(std::string_view text) { return MakeKVValue(std::string(text)); }
[[nodiscard]] inline KVValue MakeKVValue(const char* text) { return text ? MakeKVValue(std::string(text)) : KVValue(); }
[[nodiscard]] inline KVValue MakeKVValue(std::nullptr_t) { return KVValue(); }
[[nodiscard]] inline KVValue MakeKVValue(KVValue value) { return value; }
template <NamedEnum E>
[[nodiscard]] KVValue MakeKVValue(E value) {
  return MakeKVValue(std::string(EnumName(value)));
}

// True for the number kinds (they reach the back end as JSON numbers).
[[nodiscard]] bool IsNumber(const KVValue& value);
// The text form: numbers in the shortest round-trip form ("2.5", "-12"), bools "True" and
// "False", texts as they are, nothing as "".
[[nodiscard]] std::string ToText(const KVValue& value);
// The value as JSON: numbers as numbers (floats shortest round-trip), bools as true/false,
// texts quoted, nothing as null.
[[nodiscard]] std::string ToJson(const KVValue& value);

class KVItems {
 public:
  struct Item {
    std::string key;
    KVValue value;
    bool operator==(const Item&) const = default;
  };

  KVItems() = default;
  KVItems(std::initializer_list<Item> items);

  // Sets the value of `key`; a key already present keeps its place and takes the new value.
  KVItems& Put(std::string key, KVValue value);
  template <class V>
  KVItems& Put(std::string key, V&& value) {
    return Put(std::move(key), MakeKVValue(std::forward<V>(value)));
  }
  template <NamedEnum K, class V>
  KVItems& Put(K key, V&& value) {
    return Put(std::string(EnumName(key)), MakeKVValue(std::forward<V>(value)));
  }

  // nullptr when the key is not there.
  [[nodiscard]] const KVValue* Find(std::string_view key) const;
  [[nodiscard]] bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
  [[nodiscard]] size_t Count() const { return items_.size(); }
  [[nodiscard]] bool Empty() const { return items_.empty(); }
  [[nodiscard]] const std::vector<Item>& Items() const { return items_; }
  [[nodiscard]] auto begin() const { return items_.begin(); }
  [[nodiscard]] auto end() const { return items_.end(); }

  // Compact JSON object in insertion order: {"a":1,"b":"x"}.
  [[nodiscard]] std::string ToJson() const;

  bool operator==(const KVItems&) const = default;

 private:
  std::vector<Item> items_;
};

}  // namespace Quenor
