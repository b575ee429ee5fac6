#pragma once
// Root of "Hall": the default scene hooks; the hall's logic is its manager's.
#include "core/scene/SceneState.h"

namespace Vantor {

class HallScene : public SceneState {
 public:
  HallScene() : SceneState("Hall") {}
};

}  // namespace Vantor
