/*
 * Hides its heart when an animation event named CloseThis arrives, ignoring other names.
 */
#include "gameplay/pages/hpanimcallback.h"

#include "engine/scene/SceneObject.h"

void hpanimcallback::CloseThis() { object().setActive(false); }

void hpanimcallback::onAnimationEvent(const std::string& function, const std::string&) {
  if (function == kCloseThis) CloseThis();
}
