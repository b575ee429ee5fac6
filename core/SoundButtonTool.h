#pragma once
// Gives the button on its object a click sound: at creation it adds a listener to the button's
// click that plays `clickSound` at `SoundValue` (not a level sound, from 0 s). Without a button
// it does nothing.
#include "core/EnumSound.h"
#include "engine/scene/Behaviour.h"

class SoundButtonTool : public engine::Behaviour {
 public:
  EnumSound clickSound = EnumSound::normalBtn;
  float SoundValue = 0.5f;

 protected:
  void onCreate() override;
};
