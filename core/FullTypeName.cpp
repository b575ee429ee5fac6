/*
 * Rewrites a C++ qualified name with dots in one left-to-right pass; a lone colon is copied as it
 * stands.
 */
#include "core/FullTypeName.h"

#include <string_view>

namespace core {

std::string dottedTypeName(std::string name) {
  std::string dotted;
  dotted.reserve(name.size());
  const std::string_view text(name);
  for (size_t at = 0; at < text.size();) {
    if (text.substr(at, 2) == "::") {
      dotted += '.';
      at += 2;
    } else {
      dotted += text[at++];
    }
  }
  return dotted;
}

}  // namespace core
