#pragma once
// The keys of chart notes: those the chart format carries and the two the level generator adds.
#include <string_view>

namespace ChartKey {
inline constexpr std::string_view light = "light";
inline constexpr std::string_view heavy = "heavy";
inline constexpr std::string_view startLong = "startLong";
inline constexpr std::string_view endLong = "endLong";
inline constexpr std::string_view startLightLong = "startLightLong";
inline constexpr std::string_view endLightLong = "endLightLong";
inline constexpr std::string_view startHigh = "startHigh";
inline constexpr std::string_view endHigh = "endHigh";
inline constexpr std::string_view Jump = "Jump";
inline constexpr std::string_view DragMashion = "DragMashion";
inline constexpr std::string_view Swing = "Swing";
// Added by the level generator: a light note turned into a moving block, and a bomb.
inline constexpr std::string_view lrmove = "lrmove";
inline constexpr std::string_view bang = "bang";
}  // namespace ChartKey
