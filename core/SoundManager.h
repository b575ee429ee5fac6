#pragma once
// The game's audio sources and sound effects (being filled in).
#include "core/MonoSingleton.h"

class SoundManager : public MonoSingleton<SoundManager> {
 public:
  void Init() {}
};
