#pragma once
// Root of "Game": numbers the level for analytics, stamps the run's start time, hides the
// banner, and pauses the run when the app loses or regains focus with the HUD open.
#include "core/scene/SceneState.h"

namespace Vantor {

class GameScene : public SceneState {
 public:
  GameScene() : SceneState("Game") {}

 protected:
  void OnSceneCreate() override;
  void OnSceneStart() override;
  void onApplicationFocus(bool focused) override;
};

}  // namespace Vantor
