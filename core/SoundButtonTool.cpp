#include "core/SoundButtonTool.h"

#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

void SoundButtonTool::onCreate() {
  auto* button = object().getComponent<engine::ui::Button>();
  if (!button) return;
  button->onClick.addListener(*this, [this] {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(clickSound, SoundValue, false, 0.0f);
  });
}
