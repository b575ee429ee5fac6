#pragma once
// Anchor and pivot presets: the nine points of a rectangle and the stretch modes, set on a
// RectTransform or read back from one. The list framework anchors its cells with them.
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

enum class AnchorPresets : int {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
  BottomStretch = 9,
  VertStretchLeft = 10,
  VertStretchRight = 11,
  VertStretchCenter = 12,
  HorStretchTop = 13,
  HorStretchMiddle = 14,
  HorStretchBottom = 15,
  StretchAll = 16,
};

enum class PivotPresets : int {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

class RectTransformExtensions {
 public:
  RectTransformExtensions() = delete;

  static constexpr glm::vec2 vTopLeft{0.0f, 1.0f};
  static constexpr glm::vec2 vTopCenter{0.5f, 1.0f};
  static constexpr glm::vec2 vTopRight{1.0f, 1.0f};
  static constexpr glm::vec2 vMidLeft{0.0f, 0.5f};
  static constexpr glm::vec2 vMidCenter{0.5f, 0.5f};
  static constexpr glm::vec2 vMidRight{1.0f, 0.5f};
  static constexpr glm::vec2 vBottomLeft{0.0f, 0.0f};
  static constexpr glm::vec2 vBottomCenter{0.5f, 0.0f};
  static constexpr glm::vec2 vBottomRight{1.0f, 0.0f};

  // Sets the anchored position to (offsetX, offsetY), then the anchors of `allign`
  // (BottomStretch leaves the anchors as they are).
  static void SetAnchor(engine::ui::RectTransform& source, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
  static void SetPivot(engine::ui::RectTransform& source, PivotPresets preset);

  // The first preset whose points match the rectangle's anchors (or pivot); MiddleCenter when
  // none does. Anchors try the nine points, then HorStretchTop, HorStretchMiddle,
  // HorStretchBottom, VertStretchLeft, VertStretchCenter, VertStretchRight and StretchAll.
  [[nodiscard]] static AnchorPresets GetAnchorPresets(const engine::ui::RectTransform& source);
  [[nodiscard]] static PivotPresets GetPivotPresets(const engine::ui::RectTransform& source);

  // The anchor minimum and maximum of a preset; false for BottomStretch, which has none.
  [[nodiscard]] static bool AnchorsOf(AnchorPresets preset, glm::vec2& min, glm::vec2& max);
  [[nodiscard]] static glm::vec2 PointOf(PivotPresets preset);
};
