#include "core/scene/SceneState.h"

namespace Vantor {

void SceneState::OnSceneCreate() { instance = this; }

void SceneState::OnSceneStart() {}

}  // namespace Vantor
