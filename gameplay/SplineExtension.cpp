/*
 * Turns a distance or a percent into a road point by way of the clip range kClip. A percent is
 * unclipped before the spline is asked, and a travelled result is clipped again;
 * EvaluateByDistance chains Travel from 0 with Evaluate.
 */
#include "gameplay/SplineExtension.h"

#include "core/ConfigCenter.h"

#include <algorithm>

const engine::Spline* SplineExtension::LevelRoad() {
  const ConfigCenter* config = ConfigCenter::Instance();
  return config && config->spline_computer_level_use ? &config->spline_computer_level_use->spline : nullptr;
}

double SplineExtension::ClipPercent(double percent) { return kClip.clip(percent); }

double SplineExtension::UnclipPercent(double percent) { return kClip.unclip(percent); }

double SplineExtension::Travel(const engine::Spline& spline, double start, double distance) {
  if (distance > 0.0 && start >= 1.0) return 1.0;
  if (distance < 0.0 && start <= 0.0) return 0.0;
  if (distance == 0.0) return std::clamp(start, 0.0, 1.0);
  if (spline.samples().empty()) return 0.0;
  return ClipPercent(spline.travel(UnclipPercent(start), distance, kClip));
}

engine::SplineSample SplineExtension::Evaluate(const engine::Spline& spline, double percent) {
  engine::SplineSample sample = spline.evaluate(UnclipPercent(percent));
  // The spline was sampled at the unclipped percent, so the caller's own percent, limited to the
  // road, replaces the one in the sample.
  sample.percent = std::clamp(percent, 0.0, 1.0);
  return sample;
}

engine::SplineSample SplineExtension::EvaluateByDistance(const engine::Spline& spline, float distance) {
  return Evaluate(spline, Travel(spline, 0.0, distance));
}
