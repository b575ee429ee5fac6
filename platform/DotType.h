#pragma once
// The two analytics schemes; every call site sends its event in the scheme
// DiVudAdedure::dotType names (or nothing, when the occasion has no event in it).
#include <cstdint>
#include <string_view>

namespace Vantor {

enum class DotType : std::int32_t {
  shushu = 0,
  pormel = 1,
};

// "shushu", "pormel"; "" for a number outside the list.
[[nodiscard]] constexpr std::string_view EnumName(DotType type) {
  switch (type) {
    case DotType::shushu:
      return "shushu";
    case DotType::pormel:
      return "pormel";
  }
  return {};
}

}  // namespace Vantor
