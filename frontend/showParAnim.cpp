/*
 * Fetches the two arrows' images once at the start; an unset arrow leaves its image reference
 * untouched.
 */
#include "frontend/showParAnim.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void showParAnim::onStart() {
  if (const engine::ui::RectTransform* left = jtl.get()) L = left->object().getComponent<engine::ui::Image>();
  if (const engine::ui::RectTransform* right = jtr.get()) R = right->object().getComponent<engine::ui::Image>();
}
