/*
 * Sets one uniform scale at creation, from the grandparent's height at that moment; later size
 * changes are not followed.
 */
#include "core/scene/PanelBg.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Vantor {

void PanelBg::onCreate() {
  const engine::SceneObject* parent = object().parent();
  const engine::SceneObject* grandparent = parent ? parent->parent() : nullptr;
  const auto* rect = grandparent ? grandparent->getComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) {
    engine::log::warn("ui", "PanelBg on '{}' has no grandparent rectangle; left unscaled", object().name());
    return;
  }
  // A height of 2400 gives a scale of 1.25, and 960 gives 0.5.
  const float s = rect->rect().height / 1920.0f;
  object().transform().setLocalScale({s, s, 1.0f});
}

}  // namespace Vantor
