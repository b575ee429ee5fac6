/*
 * Makes a click on the object's button call PlayClick from the base class.
 */
#include "core/SoundButtonTool.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

void SoundButtonTool::onCreate() {
  if (auto* button = object().getComponent<engine::ui::Button>()) button->onClick.addListener(*this, [this] { PlayClick(); });
}
