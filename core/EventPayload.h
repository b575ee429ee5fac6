#pragma once
// The one argument of a dispatch on the event bus: nothing, a bool, an int, a float or a
// string. EventEnum says which one each topic carries; a listener reads it with get<T>(),
// which answers nullptr for any other kind, so a mismatched payload is never misread.
#include <string>
#include <utility>
#include <variant>

class EventPayload {
 public:
  using Value = std::variant<std::monostate, bool, int, float, std::string>;

  EventPayload() = default;
  EventPayload(bool value) : value_(value) {}
  EventPayload(int value) : value_(value) {}
  EventPayload(float value) : value_(value) {}
  EventPayload(std::string value) : value_(std::move(value)) {}
  EventPayload(const char* value) : value_(std::string(value)) {}
  // Topics carry float; say 1.5f, not 1.5.
  EventPayload(double) = delete;

  [[nodiscard]] bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
  template <class T>
  [[nodiscard]] bool is() const {
    return std::holds_alternative<T>(value_);
  }
  template <class T>
  [[nodiscard]] const T* get() const {
    return std::get_if<T>(&value_);
  }
  [[nodiscard]] const Value& value() const { return value_; }

  friend bool operator==(const EventPayload&, const EventPayload&) = default;

 private:
  Value value_;
};
