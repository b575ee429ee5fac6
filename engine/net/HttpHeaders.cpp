/*
 * Keeps fields in a plain list and looks them up by a linear scan that folds ASCII case, so
 * repeated names keep their order and a single lookup gives the earliest. The views handed out
 * point into the stored strings, so adding or clearing fields can leave them dangling.
 */
#include "engine/net/HttpHeaders.h"

namespace engine {
namespace {

// Folds A to Z by hand, so the result does not depend on the locale and other bytes compare as
// they are.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

void HttpHeaders::add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

std::optional<std::string_view> HttpHeaders::find(std::string_view name) const {
  for (const auto& [key, value] : fields_)
    if (equalsIgnoreCase(key, name)) return std::string_view(value);
  return std::nullopt;
}

std::vector<std::string_view> HttpHeaders::findAll(std::string_view name) const {
  std::vector<std::string_view> values;
  for (const auto& [key, value] : fields_)
    if (equalsIgnoreCase(key, name)) values.emplace_back(value);
  return values;
}

bool HttpHeaders::addRawLine(std::string_view line) {
  // The first colon splits the line: "Name: a:b" gives the value "a:b", while "HTTP/1.1 200 OK"
  // has none and is turned away.
  const auto colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string_view name = trim(line.substr(0, colon));
  if (name.empty() || name.find_first_of(" \t") != std::string_view::npos) return false;
  add(std::string(name), std::string(trim(line.substr(colon + 1))));
  return true;
}

}  // namespace engine
