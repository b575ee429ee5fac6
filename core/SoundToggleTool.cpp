#include "core/SoundToggleTool.h"

#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"

void SoundToggleTool::onCreate() {
  auto* toggle = object().getComponent<engine::ui::Toggle>();
  if (!toggle) return;
  toggle->onValueChanged.addListener(*this, [this](bool on) {
    if (!on) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(clickSound, SoundValue, false, 0.0f);
  });
}
