/*
 * Tests points against a mask's own rectangle and works out the clip rectangle an object inherits
 * from its ancestors.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRoles.h"

#include <algorithm>

namespace engine::ui {

namespace {
bool insideOwnRect(const Component& c, glm::vec2 p) {
  const auto* rt = uiComponent<RectTransform>(c.object());
  // Without a RectTransform there is nothing to test against, so the point is accepted.
  return !rt || rt->containsScreenPoint(p);
}
}  // namespace

render::Rect intersectRects(const render::Rect& a, const render::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // For x spans 0 to 10 and 20 to 30, x1 - x0 is -10; clamping makes the width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool RectMask2D::isRaycastLocationValid(glm::vec2 p) const { return insideOwnRect(*this, p); }
bool Mask::isRaycastLocationValid(glm::vec2 p) const { return insideOwnRect(*this, p); }

std::optional<render::Rect> clipRectFor(const SceneObject& object) {
  std::optional<render::Rect> clip;
  for (const SceneObject* node = object.parent(); node; node = node->parent()) {
    const Component* mask = node->getComponent<RectMask2D>();
    // Mask is looked up only when no enabled RectMask2D is present, so one object contributes its
    // rectangle once.
    if (!mask || !mask->isActiveAndEnabled()) mask = node->getComponent<Mask>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    const auto* rt = uiComponent<RectTransform>(*node);
    if (!rt) continue;
    const render::Rect r = rt->screenRect();
    clip = clip ? intersectRects(*clip, r) : r;
  }
  // An empty optional means unclipped, whereas a zero-sized rectangle means the masks share no
  // area.
  return clip;
}

}  // namespace engine::ui
