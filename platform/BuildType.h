#pragma once
// The kind of a build; the version code ends with its lower-case name.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quenor {

enum class BuildType : std::int32_t { Base = 0, Alpha = 1, Beta = 2, RC = 3, Release = 4 };

[[nodiscard]] constexpr std::string_view EnumName(BuildType type) {
  constexpr std::string_view kNames[] = {"Base", "Alpha", "Beta", "RC", "Release"};
  const auto index = static_cast<std::int32_t>(type);
  return index >= 0 && index < 5 ? kNames[index] : std::string_view();
}

[[nodiscard]] constexpr std::optional<BuildType> ParseBuildType(std::string_view name) {
  for (int i = 0; i < 5; ++i) {
    if (EnumName(static_cast<BuildType>(i)) == name) return static_cast<BuildType>(i);
  }
  return std::nullopt;
}

}  // namespace Quenor
