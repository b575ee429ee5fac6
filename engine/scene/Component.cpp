/*
 * Switches components on and off, firing the enable and disable callbacks only on a real change of
 * state.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/World.h"

namespace engine {

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a component not yet created keeps it.
  if (!created_ || destroying_) return;
  if (enabled && owner_->activeInHierarchy() && !enableCalled_) {
    Lifecycle::enable(*this);
  } else if (!enabled && enableCalled_) {
    Lifecycle::disable(*this);
  }
}

void Component::destroy() { owner_->world().destroy(*this); }

}  // namespace engine
