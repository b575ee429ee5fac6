#pragma once
#include <nlohmann/json.hpp>

namespace content {

inline constexpr int kRoadCount = 3;
inline constexpr double kPlayerSpeed = 50.0;
// The longest song a road must hold: a downloadable song may run six minutes, longer than any
// built-in one.
inline constexpr double kLongestSongSeconds = 360.0;

// Road length the longest song needs: the level end (last note at the song's end) plus the
// 1,200 units of road meshed beyond it.
[[nodiscard]] double requiredRoadLength(double longestSongSeconds);
// One Catmull-Rom road advancing along +z from the origin with gentle bends and hills.
[[nodiscard]] nlohmann::json roadSpline(int index, double minLength);
// Arc length of a road's control polygon (a lower bound of the curve's length).
[[nodiscard]] double polylineLength(const nlohmann::json& road);

} // namespace content
