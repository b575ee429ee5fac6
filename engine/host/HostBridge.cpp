#include "engine/host/HostBridge.h"

#include <fmt/format.h>

namespace engine {

std::string_view hostTargetName(HostTarget target) {
  return target == HostTarget::AdBridge ? "adBridge" : "activity";
}

std::string hostArgText(const HostArg& arg) {
  if (const auto* text = std::get_if<std::string>(&arg)) return *text;
  if (const auto* number = std::get_if<int>(&arg)) return std::to_string(*number);
  return std::get<bool>(arg) ? "true" : "false";
}

std::string HostCall::describe() const {
  std::string joined;
  for (const HostArg& arg : args) {
    if (!joined.empty()) joined += ", ";
    joined += hostArgText(arg);
  }
  return fmt::format("{}.{}({})", hostTargetName(target), method, joined);
}

void HostBridge::call(HostTarget target, std::string_view method, std::initializer_list<HostArg> args) {
  (void)invoke(HostCall{target, std::string(method), args}, HostReturn::None);
}

std::string HostBridge::callString(HostTarget target, std::string_view method, std::initializer_list<HostArg> args) {
  const HostResult result = invoke(HostCall{target, std::string(method), args}, HostReturn::String);
  const auto* text = std::get_if<std::string>(&result);
  return text ? *text : std::string();
}

bool HostBridge::callBool(HostTarget target, std::string_view method, std::initializer_list<HostArg> args) {
  const HostResult result = invoke(HostCall{target, std::string(method), args}, HostReturn::Bool);
  const auto* flag = std::get_if<bool>(&result);
  return flag && *flag;
}

}  // namespace engine
