/*
 * Ties the inherited PlayClick to the toggle's value change, ignoring every change to off.
 */
#include "core/SoundToggleTool.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"

void SoundToggleTool::onCreate() {
  if (auto* toggle = object().getComponent<engine::ui::Toggle>()) {
    toggle->onValueChanged.addListener(*this, [this](bool on) {
      if (on) PlayClick();
    });
  }
}
