#pragma once
// The developer time-scale tool; the boot hands it the sound manager so it can follow the song.
#include "engine/scene/Behaviour.h"

class SoundManager;

class TzInGameTimeScaleTool : public engine::Behaviour {
 public:
  SoundManager* sound = nullptr;
};
