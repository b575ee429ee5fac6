#pragma once
// Root of "Gameroot": creates the long-lived managers in their fixed order on its first frame,
// then moves on to "LoadHall" (unless the developer country picker is in test mode).
#include "core/scene/SceneState.h"

namespace Vantor {

class GamerootScene : public SceneState {
 public:
  GamerootScene() : SceneState("Gameroot") {}

 protected:
  void OnSceneCreate() override;
  void OnSceneStart() override;
};

}  // namespace Vantor
