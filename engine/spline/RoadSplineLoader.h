#pragma once
// Road splines as the content generator writes them:
//
//   {"name": "road_01", "type": "catmullrom", "closed": false, "sampleRate": 10,
//    "points": [{"position": [x, y, z], "normal": [0, 1, 0], "size": 1,
//                "color": [r, g, b, a], "tangent": [x, y, z]}, ...]}
//
// "type" is one of "bspline", "catmullrom", "bezier", "linear". Required: "name",
// "type" and "points" (at least 2, or 3 when "closed"), each point with a "position".
// Optional, with defaults: "closed" false, "sampleRate" 10 (1..1000), "normal" (0, 1, 0),
// "size" 1, "color" white (0..1 floats; 3 values mean opaque), "tangent" (0, 0, 0), the
// Bezier handle offset. Unknown keys are ignored. Anything else is refused with one log
// line naming the source and the fault.
#include "engine/spline/Spline.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct RoadSpline {
  std::string name;
  Spline spline;
};

// `source` names the input in log lines (a file or asset address).
[[nodiscard]] std::optional<RoadSpline> parseRoadSpline(std::string_view json, std::string_view source);
[[nodiscard]] std::optional<RoadSpline> loadRoadSpline(const std::filesystem::path& file);

}  // namespace engine
