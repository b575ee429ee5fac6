#pragma once
// Root of "GameResult"; the result screen's logic is its own component's.
#include "core/scene/SceneState.h"

namespace Vantor {

class GameResultScene : public SceneState {
 public:
  GameResultScene() : SceneState("GameResult") {}

 protected:
  void OnSceneCreate() override { SceneState::OnSceneCreate(); }
  void OnSceneStart() override {}
  void OnSceneUpdate() override { SceneState::OnSceneUpdate(); }
  void OnSceneDestroy() override {}
};

}  // namespace Vantor
