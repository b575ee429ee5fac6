#pragma once
// A part of a spline between two percents. Users (meshes, followers) keep their own range;
// the spline's distance and travel queries take one.
#include <algorithm>

namespace engine {

struct ClipRange {
  double from = 0.0;
  double to = 1.0;

  // Clamped into 0..1 and put in order, so a caller never sees a reversed range.
  [[nodiscard]] ClipRange normalized() const {
    const double a = std::clamp(from, 0.0, 1.0);
    const double b = std::clamp(to, 0.0, 1.0);
    return {std::min(a, b), std::max(a, b)};
  }
  // Spline percent -> 0..1 within the range, and back. An empty range maps everything to 0.
  [[nodiscard]] double clip(double percent) const {
    const ClipRange r = normalized();
    const double span = r.to - r.from;
    return span <= 0.0 ? 0.0 : std::clamp((percent - r.from) / span, 0.0, 1.0);
  }
  [[nodiscard]] double unclip(double clipped) const {
    const ClipRange r = normalized();
    return r.from + std::clamp(clipped, 0.0, 1.0) * (r.to - r.from);
  }
};

}  // namespace engine
