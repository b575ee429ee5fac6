#pragma once
// A spinner: turns its object by 1 degree about its own z axis every frame, so its speed
// follows the frame rate.
#include "engine/scene/Behaviour.h"

class UIrotate : public engine::Behaviour {
 protected:
  void onUpdate() override;
};
