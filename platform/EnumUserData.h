#pragma once
// Frame-rate buckets and the user-property key they are sent under.
// Each value's name is the text that is sent, exactly as written here (Chinese names
// included): use EnumName, never the number.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Vantor {

enum class EnumUserData : std::int32_t {
  less_than10 = 0,
  fps_10_20 = 1,
  fps_20_30 = 2,
  fps_30_40 = 3,
  fps_40_50 = 4,
  fps_50_60 = 5,
  More_than60 = 6,
  fps_scope = 7,
};

inline constexpr std::array<std::pair<EnumUserData, std::string_view>, 8> kEnumUserDataNames = {{
    {EnumUserData::less_than10, "less_than10"},
    {EnumUserData::fps_10_20, "fps_10_20"},
    {EnumUserData::fps_20_30, "fps_20_30"},
    {EnumUserData::fps_30_40, "fps_30_40"},
    {EnumUserData::fps_40_50, "fps_40_50"},
    {EnumUserData::fps_50_60, "fps_50_60"},
    {EnumUserData::More_than60, "More_than60"},
    {EnumUserData::fps_scope, "fps_scope"},
}};

// The value's name; "" for a number outside the list.
[[nodiscard]] constexpr std::string_view EnumName(EnumUserData value) {
  for (const auto& [each, text] : kEnumUserDataNames) {
    if (each == value) return text;
  }
  return {};
}

}  // namespace Vantor
