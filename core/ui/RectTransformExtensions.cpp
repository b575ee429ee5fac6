/*
 * Translates between presets and anchor or pivot coordinates in both directions. AnchorsOf and
 * PointOf turn a preset into numbers, the setters apply those numbers, and the getters search for
 * the first preset whose numbers match the rectangle's. Coordinates are fractions with (0, 0) at
 * the bottom left, and the nine point presets share one table for anchors and pivots.
 */
#include "core/ui/RectTransformExtensions.h"

#include <array>

using engine::ui::RectTransform;

namespace {

// Indexed by the values 0 to 8 of both AnchorPresets and PivotPresets, so this order and those
// values must change together; index 5, for example, is MiddleRight at (1, 0.5).
constexpr std::array<glm::vec2, 9> kPoints{
    RectTransformExtensions::vTopLeft,    RectTransformExtensions::vTopCenter,    RectTransformExtensions::vTopRight,
    RectTransformExtensions::vMidLeft,    RectTransformExtensions::vMidCenter,    RectTransformExtensions::vMidRight,
    RectTransformExtensions::vBottomLeft, RectTransformExtensions::vBottomCenter, RectTransformExtensions::vBottomRight,
};

// The order GetAnchorPresets tries the presets in.
constexpr std::array<AnchorPresets, 16> kAnchorSearch{
    AnchorPresets::TopLeft,         AnchorPresets::TopCenter,        AnchorPresets::TopRight,
    AnchorPresets::MiddleLeft,      AnchorPresets::MiddleCenter,     AnchorPresets::MiddleRight,
    AnchorPresets::BottomLeft,      AnchorPresets::BottomCenter,     AnchorPresets::BottomRight,
    AnchorPresets::HorStretchTop,   AnchorPresets::HorStretchMiddle, AnchorPresets::HorStretchBottom,
    AnchorPresets::VertStretchLeft, AnchorPresets::VertStretchCenter, AnchorPresets::VertStretchRight,
    AnchorPresets::StretchAll,
};

// Points closer than 1e-5 count as equal, which absorbs float rounding.
bool same(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}

}  // namespace

bool RectTransformExtensions::AnchorsOf(AnchorPresets preset, glm::vec2& min, glm::vec2& max) {
  const int value = static_cast<int>(preset);
  if (value >= 0 && value < 9) {
    // A point preset puts both anchors on the same spot, so nothing stretches with the parent.
    min = max = kPoints[static_cast<size_t>(value)];
    return true;
  }
  switch (preset) {
    // A stretch preset holds the anchors apart along the stretched axis: this one spans y from 0
    // to 1 at x = 0.
    case AnchorPresets::VertStretchLeft: min = {0, 0}, max = {0, 1}; return true;
    case AnchorPresets::VertStretchRight: min = {1, 0}, max = {1, 1}; return true;
    case AnchorPresets::VertStretchCenter: min = {0.5f, 0}, max = {0.5f, 1}; return true;
    case AnchorPresets::HorStretchTop: min = {0, 1}, max = {1, 1}; return true;
    case AnchorPresets::HorStretchMiddle: min = {0, 0.5f}, max = {1, 0.5f}; return true;
    case AnchorPresets::HorStretchBottom: min = {0, 0}, max = {1, 0}; return true;
    case AnchorPresets::StretchAll: min = {0, 0}, max = {1, 1}; return true;
    default: return false;  // BottomStretch, or a value outside the enumeration
  }
}

glm::vec2 RectTransformExtensions::PointOf(PivotPresets preset) {
  const int value = static_cast<int>(preset);
  // A value outside 0 to 8 gives the centre instead of reading past the table.
  return value >= 0 && value < 9 ? kPoints[static_cast<size_t>(value)] : vMidCenter;
}

void RectTransformExtensions::SetAnchor(RectTransform& source, AnchorPresets allign, int offsetX, int offsetY) {
  // The offset is applied even when the preset has no anchors and the last step is skipped.
  source.setAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
  glm::vec2 min;
  glm::vec2 max;
  if (AnchorsOf(allign, min, max)) source.setAnchors(min, max);
}

void RectTransformExtensions::SetPivot(RectTransform& source, PivotPresets preset) { source.setPivot(PointOf(preset)); }

AnchorPresets RectTransformExtensions::GetAnchorPresets(const RectTransform& source) {
  for (AnchorPresets preset : kAnchorSearch) {
    glm::vec2 min;
    glm::vec2 max;
    // AnchorsOf must come first in the chain, as it fills the min and max compared after it.
    if (AnchorsOf(preset, min, max) && same(source.anchorMin(), min) && same(source.anchorMax(), max)) return preset;
  }
  // A caller cannot tell this fallback from a real MiddleCenter match.
  return AnchorPresets::MiddleCenter;
}

PivotPresets RectTransformExtensions::GetPivotPresets(const RectTransform& source) {
  for (int i = 0; i < 9; ++i) {
    if (same(source.pivot(), kPoints[static_cast<size_t>(i)])) return static_cast<PivotPresets>(i);
  }
  return PivotPresets::MiddleCenter;
}
