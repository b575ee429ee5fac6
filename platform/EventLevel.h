#pragma once
// The level an analytics event is sent at; the game sends everything at Level_10.
#include <cstdint>
#include <string_view>

namespace Quenor {

enum class EventLevel : std::int32_t {
  Level_0 = 0,
  Level_1 = 1,
  Level_2 = 2,
  Level_3 = 3,
  Level_4 = 4,
  Level_5 = 5,
  Level_6 = 6,
  Level_7 = 7,
  Level_8 = 8,
  Level_9 = 9,
  Level_10 = 10,
};

// "Level_10"; "" for a number outside the list.
[[nodiscard]] constexpr std::string_view EnumName(EventLevel level) {
  constexpr std::string_view kNames[] = {"Level_0", "Level_1", "Level_2", "Level_3", "Level_4", "Level_5",
                                         "Level_6", "Level_7", "Level_8", "Level_9", "Level_10"};
  const auto index = static_cast<std::int32_t>(level);
  return index >= 0 && index <= 10 ? kNames[index] : std::string_view();
}

}  // namespace Quenor
