#pragma once
// Road point at a distance along the level road: every placement of a run (notes, bombs, the
// car, the finish, tunnels) goes through EvaluateByDistance. The clip range is fixed at 0..1,
// so ClipPercent and UnclipPercent leave a percent as it is; they are kept as the steps of the
// conversion so a clipped road would change one place.
//
// Each call returns a fresh sample the caller may keep and move. Main thread only.
#include "engine/spline/Spline.h"

class SplineExtension {
 public:
  // The road of the current level (ConfigCenter::spline_computer_level_use), or nullptr before
  // one is chosen or without a ConfigCenter.
  [[nodiscard]] static const engine::Spline* LevelRoad();

  // The road point `distance` world units from the road's start; beyond its length, the end.
  [[nodiscard]] static engine::SplineSample EvaluateByDistance(const engine::Spline& spline, float distance);

  // The percent `distance` world units from `start` (negative goes back). From 1 or more going
  // forward it stays 1; from 0 or less going back it stays 0; a distance of 0 gives `start`
  // clamped to 0..1; a road without samples gives 0.
  [[nodiscard]] static double Travel(const engine::Spline& spline, double start, double distance);
  // The sample at `percent`, its percent set to `percent` clamped to 0..1.
  [[nodiscard]] static engine::SplineSample Evaluate(const engine::Spline& spline, double percent);

  [[nodiscard]] static double ClipPercent(double percent);
  [[nodiscard]] static double UnclipPercent(double percent);

 private:
  static constexpr engine::ClipRange kClip{0.0, 1.0};
};
