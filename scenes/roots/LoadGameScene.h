#pragma once
// Root of "LoadGame"; the scene's own loading logic lives on its loading component.
#include "core/scene/SceneState.h"

namespace Vantor {

class LoadGameScene : public SceneState {
 public:
  LoadGameScene() : SceneState("LoadGame") {}

 protected:
  void OnSceneStart() override {}
  void OnSceneDestroy() override {}
};

}  // namespace Vantor
