/*
 * Turns headers, bodies and JSON texts into loggable strings with their secret parts masked.
 * Headers asks IsSecretHeader about each name, while JsonField masks one named member and falls
 * back to Body when the text cannot be masked by member.
 */
#include "platform/SdkRedact.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Quenor::SdkRedact {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string dump(const nlohmann::ordered_json& json) {
  // Invalid UTF-8 is replaced instead of throwing, so logging a malformed text cannot fail the
  // operation being logged.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

bool IsSecretHeader(std::string_view name) {
  const std::string n = lower(name);
  if (n == "cookie" || n == "set-cookie") return true;
  // Matches anywhere in the name, so "X-Api-Key" is hidden, and so is a harmless "Monkey".
  for (const std::string_view part : {"auth", "token", "secret", "key"}) {
    if (n.find(part) != std::string::npos) return true;
  }
  return false;
}

std::string Headers(const HttpHeaderMap& headers) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [name, value] : headers) out[name] = IsSecretHeader(name) ? std::string(kMarker) : value;
  return dump(out);
}

std::string Body(std::string_view body) { return fmt::format("<{} bytes>", body.size()); }

std::string JsonField(std::string_view json, std::string_view key) {
  // With exceptions off, a bad text yields a discarded value, tested next. For key "token",
  // {"token":"abc","id":7} becomes {"token":"***","id":7}.
  auto parsed = nlohmann::ordered_json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return Body(json);
  if (const auto it = parsed.find(key); it != parsed.end()) *it = std::string(kMarker);
  return dump(parsed);
}

}  // namespace Quenor::SdkRedact
