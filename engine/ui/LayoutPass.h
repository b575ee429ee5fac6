#pragma once
// Runs the layout of one root canvas (see LayoutInterfaces.h) and the size queries that
// layout groups make of their children.
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;

class LayoutPass {
 public:
  // Lays out the canvas if something asked for it since its last pass.
  static void run(Canvas& canvas);

  // What an element wants along an axis, from its LayoutSources (0 when none). Preferred is
  // never below min; flexible is 0 when nothing asks for it.
  [[nodiscard]] static float minSize(const RectTransform& rt, Axis axis);
  [[nodiscard]] static float preferredSize(const RectTransform& rt, Axis axis);
  [[nodiscard]] static float flexibleSize(const RectTransform& rt, Axis axis);
  // Whether a layout group leaves this element alone (LayoutElement.ignoreLayout).
  [[nodiscard]] static bool ignoresLayout(const RectTransform& rt);
};

}  // namespace engine::ui
