/*
 * Raises onClick for a tap or direct press, unless inactive or non-interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::onPointerClick(PointerEventData&) { press(); }

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

}  // namespace engine::ui
