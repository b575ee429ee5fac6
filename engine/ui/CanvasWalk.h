#pragma once
// The graphics a canvas draws, in drawing order: a pre-order walk over its active objects.
// A nested canvas that overrides sorting is drawn on its own and is not entered. Each
// graphic's depth is set to its place in the walk; graphics not reached keep theirs.
#include <vector>

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;

void collectGraphics(Canvas& canvas, std::vector<Graphic*>& out);

// A canvas group the walk met, with the two fields that decide whether it blocks raycasts below
// it. They are plain fields, so whatever was worked out from them holds while stands() does.
struct SeenRaycastGroup {
  const CanvasGroup* group = nullptr;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  [[nodiscard]] bool stands() const;
};

// collectGraphics, also telling for each graphic whether a canvas group between it and the canvas
// blocks raycasts, as Graphic::raycast climbs them (groups above the canvas are not looked at),
// and noting every enabled group met in `groups`.
void collectGraphics(Canvas& canvas, std::vector<Graphic*>& out, std::vector<bool>& blocked,
                     std::vector<SeenRaycastGroup>& groups);

}  // namespace engine::ui
