#pragma once
// Gives the toggle on its object a click sound: at creation it adds a listener to the toggle's
// value change that plays `clickSound` at `SoundValue` when the toggle turns on. Turning it off
// plays nothing; without a toggle it does nothing.
#include "core/EnumSound.h"
#include "engine/scene/Behaviour.h"

class SoundToggleTool : public engine::Behaviour {
 public:
  EnumSound clickSound = EnumSound::normalBtn;
  float SoundValue = 0.5f;

 protected:
  void onCreate() override;
};
