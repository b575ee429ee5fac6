#pragma once
// What SoundButtonTool and SoundToggleTool share: the sound a click plays and its value.
// With the defaults (normalBtn, 0.5) a click plays at scale 2, as every effect that is not a
// level sound does.
#include "core/EnumSound.h"
#include "engine/scene/Behaviour.h"

class SoundClickTool : public engine::Behaviour {
 public:
  EnumSound clickSound = EnumSound::normalBtn;
  float SoundValue = 0.5f;

 protected:
  // PlayOneShot(clickSound, SoundValue, not a level sound, from 0 s).
  void PlayClick() const;
};
