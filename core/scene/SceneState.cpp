#include "core/scene/SceneState.h"

#include "core/PlayerCenter.h"

namespace Vantor {

void SceneState::OnSceneCreate() { instance = this; }

// The start page's extra hit points last for the run only.
void SceneState::OnSceneStart() {
  if (sceneName != "Game") PlayerCenter::Instance()->isadhp = false;
}

}  // namespace Vantor
