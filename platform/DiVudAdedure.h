#pragma once
// The game's analytics facade: every event and user property goes through here to the SDK
// facade (Quenor::QuenorSdk), whose channel sends it on. It does not choose a scheme itself:
// each call site reads dotType and sends its event in that scheme, or nothing.
//
//   auto* dot = DiVudAdedure::Instance();
//   if (dot->DotT() == DotType::pormel)
//     dot->DoEventMultiple(EnumDotEvent::startAPP_loading,
//                          {EnumDotItem::view_state, EnumDotData::尾帧, EnumDotItem::loading_time, 1.3f});
//
// Keys and event names may be texts or vocabulary values (sent as their names). Values keep
// their kind: numbers go out as numbers (floats in the shortest form that reads back the
// same), bools as "True"/"False", vocabulary values as their names, texts as they are.
// Events go out at EventLevel::Level_10. Main thread only.
#include "platform/DotType.h"
#include "platform/EnumDotData.h"
#include "platform/EnumDotEvent.h"
#include "platform/EnumDotItem.h"
#include "platform/EnumUserData.h"
#include "platform/KVItems.h"

#include "core/MonoSingleton.h"

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vantor {

// An event name or key: a text, or a vocabulary value standing for its name. It only borrows
// the text, for the length of the call.
class DotName {
 public:
  DotName(std::string_view text) : text_(text) {}                 // NOLINT: implicit on purpose
  DotName(const char* text) : text_(text ? text : "") {}          // NOLINT
  DotName(const std::string& text) : text_(text) {}               // NOLINT
  template <Quenor::NamedEnum E>
  DotName(E value) : text_(EnumName(value)) {}                    // NOLINT

  [[nodiscard]] std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

// One entry of a flat key/value list: anything a KVItems value can be made from (numbers,
// bools, texts, vocabulary values, nullptr for nothing).
class DotObject {
 public:
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, DotObject>) &&
            requires(T&& value) { Quenor::MakeKVValue(std::forward<T>(value)); }
  DotObject(T&& value) : value_(Quenor::MakeKVValue(std::forward<T>(value))) {}  // NOLINT

  [[nodiscard]] const Quenor::KVValue& value() const { return value_; }

 private:
  Quenor::KVValue value_;
};

class DiVudAdedure : public MonoSingleton<DiVudAdedure> {
 public:
  DotType dotType = DotType::pormel;
  bool showDebug = false;  // nothing reads it
  std::string debug_value;  // not used

  // One event with the single pair field -> value.
  void DotEvent(DotName eventName, DotName field, std::string_view value);
  void DotEvent(DotName eventName, DotName field, int value);
  void DotEvent(DotName eventName, DotName field, float value);
  template <Quenor::NamedEnum E>
  void DotEvent(DotName eventName, DotName field, E value) {
    DotEvent(eventName, field, EnumName(value));
  }

  // keyValues alternate key, value, key, value...; a last key without a value is dropped, as
  // is a pair whose key is nothing or an empty text. Keys within one call are distinct.
  void DoEventMultiple(DotName eventName, std::initializer_list<DotObject> keyValues);
  void DoEventMultiple(DotName eventName, const std::vector<DotObject>& keyValues);

  // The same pairing, sent as user properties (dropped by the SDK while its user-property
  // switch is off).
  void SetUserProperty(std::initializer_list<DotObject> data);
  void SetUserProperty(const std::vector<DotObject>& data);

  [[nodiscard]] DotType DotT() const { return dotType; }

  // The pairing of DoEventMultiple and SetUserProperty (the SDK facade's ObjectsToKvItems).
  [[nodiscard]] static Quenor::KVItems PairUp(const DotObject* begin, const DotObject* end);

 protected:
  void onCreate() override;
};

}  // namespace Vantor
