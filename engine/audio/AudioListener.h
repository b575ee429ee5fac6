#pragma once
// Where positional one-shots are heard from: the mixer follows this object every frame.
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 protected:
  void onLateUpdate() override;
};

}  // namespace engine
