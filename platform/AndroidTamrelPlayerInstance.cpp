/*
 * Forwards named method calls, with up to five arguments, to the host's activity through the
 * bridge pointer held since construction. Each public call takes the same path: format a log line,
 * let DebugLog decide whether to write it, have activity() turn the pointer into a reference or
 * throw, then pass name and arguments to the bridge. The CallReturn specializations differ only in
 * asking the bridge for a string or a bool. The bridge pointer is the only state, and no call
 * changes it.
 */
#include "platform/AndroidTamrelPlayerInstance.h"

#include "platform/QuenorSdk.h"
#include "platform/SdkDevice.h"

#include <fmt/format.h>

namespace Quenor {
namespace {

using engine::hostArgText;
using engine::HostTarget;

}  // namespace

// The host is looked up once, here; an instance made while there is none keeps its null pointer
// and throws on each call, even if a host appears later.
AndroidTamrelPlayerInstance::AndroidTamrelPlayerInstance() : activity_(SdkDevice::Host()) {}

// LOG_MODE gates only the writing: callers have already formatted the text, so argument conversion
// runs with logging off too.
void AndroidTamrelPlayerInstance::DebugLog(const std::string& text) {
  if (QuenorSdk::LOG_MODE) QuenorSdk::Log("[AndroidTamrelPlayerInstance] " + text);
}

// The one null check for all calls. With no host, Call("show") fails here with "no host activity
// for show", so the error names the method that was wanted.
engine::HostBridge& AndroidTamrelPlayerInstance::activity(std::string_view methodName) const {
  if (!activity_) throw engine::HostCallError(fmt::format("no host activity for {}", methodName));
  return *activity_;
}

void AndroidTamrelPlayerInstance::Call(std::string_view methodName) {
  DebugLog(fmt::format("Call methodName:{}", methodName));
  // Logging comes before activity(), so a call that throws for want of a host has still passed its
  // name to the debug log.
  activity(methodName).call(HostTarget::Activity, methodName);
}

void AndroidTamrelPlayerInstance::Call(std::string_view methodName, const engine::HostArg& param) {
  // Logs the name alone; the argument's value does not appear, unlike in the longer overloads.
  DebugLog(fmt::format("Call methodName:{}", methodName));
  activity(methodName).call(HostTarget::Activity, methodName, {param});
}

void AndroidTamrelPlayerInstance::Call(std::string_view methodName, const engine::HostArg& param1,
                                       const engine::HostArg& param2) {
  // hostArgText serves the log line only; the bridge receives the HostArg values themselves, in
  // parameter order.
  DebugLog(fmt::format("Call methodName:{0} param1:{1} param2:{2}", methodName, hostArgText(param1), hostArgText(param2)));
  activity(methodName).call(HostTarget::Activity, methodName, {param1, param2});
}

void AndroidTamrelPlayerInstance::Call(std::string_view methodName, const engine::HostArg& param1,
                                       const engine::HostArg& param2, const engine::HostArg& param3) {
  DebugLog(fmt::format("Call methodName:{0} param1:{1} param2:{2} param3：{3}", methodName, hostArgText(param1),
                       hostArgText(param2), hostArgText(param3)));
  activity(methodName).call(HostTarget::Activity, methodName, {param1, param2, param3});
}

void AndroidTamrelPlayerInstance::Call(std::string_view methodName, const engine::HostArg& param1,
                                       const engine::HostArg& param2, const engine::HostArg& param3,
                                       const engine::HostArg& param4) {
  DebugLog(fmt::format("Call methodName:{0} param1:{1} param2:{2} param3：{3} param4：{4}", methodName,
                       hostArgText(param1), hostArgText(param2), hostArgText(param3), hostArgText(param4)));
  activity(methodName).call(HostTarget::Activity, methodName, {param1, param2, param3, param4});
}

// Five arguments is the most this class forwards; a host method with more needs another overload
// here and in the header.
void AndroidTamrelPlayerInstance::Call(std::string_view methodName, const engine::HostArg& param1,
                                       const engine::HostArg& param2, const engine::HostArg& param3,
                                       const engine::HostArg& param4, const engine::HostArg& param5) {
  DebugLog(fmt::format("Call methodName:{0} param1:{1} param2:{2} param3：{3} param4：{4} param5：{5}", methodName,
                       hostArgText(param1), hostArgText(param2), hostArgText(param3), hostArgText(param4),
                       hostArgText(param5)));
  activity(methodName).call(HostTarget::Activity, methodName, {param1, param2, param3, param4, param5});
}

// The header declares the CallReturn template without a body, so only the string and bool
// specializations defined here can be linked; another R compiles at the call but fails at link
// time. A new result type needs a declaration in the header and a definition here for each
// argument count.
template <>
std::string AndroidTamrelPlayerInstance::CallReturn<std::string>(std::string_view methodName) {
  DebugLog(fmt::format("CallReturn methodName:{}", methodName));
  return activity(methodName).callString(HostTarget::Activity, methodName);
}

template <>
bool AndroidTamrelPlayerInstance::CallReturn<bool>(std::string_view methodName) {
  DebugLog(fmt::format("CallReturn methodName:{}", methodName));
  // The result type is fixed by the caller's template argument, not by what the host method
  // returns, so the caller must know which kind to expect.
  return activity(methodName).callBool(HostTarget::Activity, methodName);
}

template <>
std::string AndroidTamrelPlayerInstance::CallReturn<std::string>(std::string_view methodName,
                                                                 const engine::HostArg& param1) {
  DebugLog(fmt::format("CallReturn methodName:{0} param1:{1}", methodName, hostArgText(param1)));
  return activity(methodName).callString(HostTarget::Activity, methodName, {param1});
}

template <>
bool AndroidTamrelPlayerInstance::CallReturn<bool>(std::string_view methodName, const engine::HostArg& param1) {
  DebugLog(fmt::format("CallReturn methodName:{0} param1:{1}", methodName, hostArgText(param1)));
  return activity(methodName).callBool(HostTarget::Activity, methodName, {param1});
}

template <>
std::string AndroidTamrelPlayerInstance::CallReturn<std::string>(std::string_view methodName,
                                                                 const engine::HostArg& param1,
                                                                 const engine::HostArg& param2) {
  DebugLog(fmt::format("CallReturn methodName:{0} param1:{1}  param2:{2}", methodName, hostArgText(param1),
                       hostArgText(param2)));
  return activity(methodName).callString(HostTarget::Activity, methodName, {param1, param2});
}

// As with the other specializations, the signature must match its declaration in the header
// exactly.
template <>
bool AndroidTamrelPlayerInstance::CallReturn<bool>(std::string_view methodName, const engine::HostArg& param1,
                                                   const engine::HostArg& param2) {
  DebugLog(fmt::format("CallReturn methodName:{0} param1:{1}  param2:{2}", methodName, hostArgText(param1),
                       hostArgText(param2)));
  return activity(methodName).callBool(HostTarget::Activity, methodName, {param1, param2});
}

}  // namespace Quenor
