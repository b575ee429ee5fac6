#pragma once
// Calls into the host activity by method name (engine/host/HostBridge.h, target Activity).
// Each call writes "[AndroidTamrelPlayerInstance] Call methodName:..." to the SDK debug log.
// Nothing is caught: a failing host call throws engine::HostCallError in the caller, and so
// does every call when the World had no host when this handle was made.
#include "engine/host/HostBridge.h"

#include <string>
#include <string_view>

namespace Quenor {

class AndroidTamrelPlayerInstance {
 public:
  // The host's player-activity class, whose current activity the calls go to.
  static constexpr std::string_view ANDROID_JAVE_CLASS_NAME = "com.ondrel.sdk.tamrel.TamrelPlayerActivity";

  // Takes the World's host bridge (the current activity), if there is one.
  AndroidTamrelPlayerInstance();
  explicit AndroidTamrelPlayerInstance(engine::HostBridge* host) : activity_(host) {}

  void Call(std::string_view methodName);
  void Call(std::string_view methodName, const engine::HostArg& param);
  void Call(std::string_view methodName, const engine::HostArg& param1, const engine::HostArg& param2);
  void Call(std::string_view methodName, const engine::HostArg& param1, const engine::HostArg& param2,
            const engine::HostArg& param3);
  void Call(std::string_view methodName, const engine::HostArg& param1, const engine::HostArg& param2,
            const engine::HostArg& param3, const engine::HostArg& param4);
  void Call(std::string_view methodName, const engine::HostArg& param1, const engine::HostArg& param2,
            const engine::HostArg& param3, const engine::HostArg& param4, const engine::HostArg& param5);

  // R is std::string or bool; an answer of another kind reads as "" or false.
  template <class R>
  [[nodiscard]] R CallReturn(std::string_view methodName);
  template <class R>
  [[nodiscard]] R CallReturn(std::string_view methodName, const engine::HostArg& param1);
  template <class R>
  [[nodiscard]] R CallReturn(std::string_view methodName, const engine::HostArg& param1, const engine::HostArg& param2);

  [[nodiscard]] bool HasActivity() const { return activity_ != nullptr; }

 private:
  static void DebugLog(const std::string& text);
  engine::HostBridge& activity(std::string_view methodName) const;

  engine::HostBridge* activity_ = nullptr;
};

template <>
std::string AndroidTamrelPlayerInstance::CallReturn<std::string>(std::string_view methodName);
template <>
bool AndroidTamrelPlayerInstance::CallReturn<bool>(std::string_view methodName);
template <>
std::string AndroidTamrelPlayerInstance::CallReturn<std::string>(std::string_view methodName, const engine::HostArg& param1);
template <>
bool AndroidTamrelPlayerInstance::CallReturn<bool>(std::string_view methodName, const engine::HostArg& param1);
template <>
std::string AndroidTamrelPlayerInstance::CallReturn<std::string>(std::string_view methodName, const engine::HostArg& param1,
                                                                 const engine::HostArg& param2);
template <>
bool AndroidTamrelPlayerInstance::CallReturn<bool>(std::string_view methodName, const engine::HostArg& param1,
                                                   const engine::HostArg& param2);

}  // namespace Quenor
