#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine::ui {

CanvasGroup::Effective CanvasGroup::evaluate(const SceneObject& object) {
  Effective out;
  for (const SceneObject* node = &object; node; node = node->parent()) {
    bool stop = false;
    // Read in place rather than through getComponents(): this runs per graphic per frame.
    for (size_t i = 0; i < node->componentCount(); ++i) {
      Component* c = node->component(i);
      auto* group = c->isDestroying() ? nullptr : componentCast<CanvasGroup>(c);
      if (!group || !group->enabled()) continue;
      out.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
      out.interactable = out.interactable && group->interactable;
      out.blocksRaycasts = out.blocksRaycasts && group->blocksRaycasts;
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return out;
}

}  // namespace engine::ui
