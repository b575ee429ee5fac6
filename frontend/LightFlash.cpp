/*
 * Moves the alpha up or down a little each frame, with isOn holding the direction.
 */
#include "frontend/LightFlash.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

void LightFlash::onStart() { moonCanvasGroup = object().getComponent<engine::ui::CanvasGroup>(); }

void LightFlash::onUpdate() {
  engine::ui::CanvasGroup* group = moonCanvasGroup.get();
  if (!group) return;
  const float step = flashSpeed * world().time().deltaTime();
  // Alpha may pass maxAlpha by part of a step; the next frame then turns it downward. At the
  // default speed, 0.05 to 1 takes about 1.9 s.
  if (isOn && group->alpha < maxAlpha) {
    group->alpha += step;
    return;
  }
  isOn = false;
  group->alpha -= step;
  if (group->alpha < minAlpha) isOn = true;
}
