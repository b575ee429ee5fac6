/*
 * Folds the groups on an object and its ancestors into one result, climbing until a counted group
 * ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRoles.h"

#include <algorithm>

namespace engine::ui {

bool CanvasGroup::applyTo(Effective& out) const {
  if (isDestroying() || !enabled()) return false;
  // Clamped first, so a group can only lower the result: 0.5 under 0.5 gives 0.25.
  out.alpha *= std::clamp(alpha, 0.0f, 1.0f);
  out.interactable = out.interactable && interactable;
  out.blocksRaycasts = out.blocksRaycasts && blocksRaycasts;
  return ignoreParentGroups;
}

void CanvasGroup::evaluateFrom(const SceneObject* object, Effective& out) {
  for (const SceneObject* node = object; node; node = node->parent()) {
    bool stop = false;
    // Read in place rather than through getComponents(): this runs per graphic per frame.
    for (size_t i = 0; i < node->componentCount(); ++i) {
      // applyTo() stands before the || so that the node's remaining groups still fold in after one
      // has asked to stop.
      if (const auto* group = uiCast<CanvasGroup>(node->component(i))) stop = group->applyTo(out) || stop;
    }
    if (stop) return;
  }
}

CanvasGroup::Effective CanvasGroup::evaluate(const SceneObject& object) {
  Effective out;
  evaluateFrom(&object, out);
  return out;
}

}  // namespace engine::ui
