/*
 * Packs a host call by name into a HostCall and hands it to the virtual invoke, which a concrete
 * host implements. call, callString and callBool differ in the answer they ask for and in how they
 * unpack the variant that comes back. openUrl checks the address and then takes the same path
 * through call, while describe renders a record as one line of text.
 */
#include "engine/host/HostBridge.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace engine {

std::string_view hostTargetName(HostTarget target) {
  return target == HostTarget::AdBridge ? "adBridge" : "activity";
}

std::string hostArgText(const HostArg& arg) {
  if (const auto* text = std::get_if<std::string>(&arg)) return *text;
  if (const auto* number = std::get_if<int>(&arg)) return std::to_string(*number);
  return std::get<bool>(arg) ? "true" : "false";
}

bool isWebUrl(std::string_view url) {
  constexpr size_t kLongest = 2048;
  if (url.size() > kLongest) return false;
  const auto startsWith = [url](std::string_view scheme) {
    // A bare scheme is refused here, so url[rest] below has a character to read.
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
  };
  const size_t rest = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  if (rest == 0 || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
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

void HostBridge::openUrl(std::string_view url) {
  if (!isWebUrl(url)) throw HostCallError(fmt::format("not a web address: {:?}", url));
  call(HostTarget::Activity, "openURL", {std::string(url)});
}

}  // namespace engine
