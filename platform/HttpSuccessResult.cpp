/*
 * Finds a header by walking the whole map, since the map's case-sensitive order would make a keyed
 * lookup miss other spellings.
 */
#include "platform/HttpSuccessResult.h"

#include "engine/net/HttpHeaders.h"

namespace Quenor {

std::optional<std::string> FindHeader(const HttpHeaderMap& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (engine::equalsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

}  // namespace Quenor
