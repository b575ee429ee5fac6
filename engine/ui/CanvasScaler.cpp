/*
 * Computes a canvas's pixels per unit, reusing the last result while its inputs stay equal.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::computeScale(glm::vec2 screen) const {
  const Inputs now{scaleMode, referenceResolution, matchWidthOrHeight, scaleFactor, screen};
  if (lastScale_ != 0.0f && now == lastInputs_) return lastScale_;
  lastScale_ = scaleFor(now);
  lastInputs_ = now;
  return lastScale_;
}

float CanvasScaler::scaleFor(const Inputs& in) {
  if (in.mode == ScaleMode::ConstantPixelSize) return in.factor > 0.0f ? in.factor : 1.0f;
  if (in.screen.x <= 0 || in.screen.y <= 0 || in.reference.x <= 0 || in.reference.y <= 0) return 1.0f;
  const float match = std::clamp(in.match, 0.0f, 1.0f);
  const float logWidth = std::log2(in.screen.x / in.reference.x);
  const float logHeight = std::log2(in.screen.y / in.reference.y);
  // Logs make opposite ratios cancel: 2 and 0.5 at match 0.5 give logs 1 and -1, so the scale is
  // 1, where a plain average gives 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine::ui
