#pragma once
// Masks clip drawing and touches to their rectangle (the screen-space bounding box of its
// corners). `Mask` pairs with the Graphic on its object and can hide that graphic while still
// clipping; `RectMask2D` needs no graphic. Nested masks intersect.
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <optional>

namespace engine {
class SceneObject;
}

namespace engine::ui {

class RectMask2D : public Component, public RaycastFilter {
 public:
  [[nodiscard]] bool isRaycastLocationValid(glm::vec2 screenPoint) const override;
};

class Mask final : public Component, public RaycastFilter {
 public:
  bool showMaskGraphic = true;
  [[nodiscard]] bool isRaycastLocationValid(glm::vec2 screenPoint) const override;
};

// The overlap of two rectangles (zero-sized when they do not meet).
[[nodiscard]] render::Rect intersectRects(const render::Rect& a, const render::Rect& b);

// The clip rectangle that applies to what `object` draws: the intersection of the enabled
// masks on its ancestors (not on itself), or nothing when none applies.
[[nodiscard]] std::optional<render::Rect> clipRectFor(const SceneObject& object);

}  // namespace engine::ui
