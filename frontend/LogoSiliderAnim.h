#pragma once
// A logo that flickers: from its creation its x scale swings between where it is and 0.5,
// 0.06 s each way, for as long as it lives.
#include "engine/scene/Behaviour.h"

class LogoSiliderAnim : public engine::Behaviour {
 public:
  static constexpr float kSwingSeconds = 0.06f;
  static constexpr float kNarrowest = 0.5f;

 protected:
  void onCreate() override;
};
