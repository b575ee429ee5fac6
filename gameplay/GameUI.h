#pragma once
// The run's HUD page. Pausing is the one operation the scene flow needs of it so far.
#include "engine/scene/Behaviour.h"

class GameUI : public engine::Behaviour {
 public:
  // Pauses the run (the pause button, a focus change during the run, the app-return handler).
  void OnPauseGame();
  [[nodiscard]] int pauseCount() const { return pauseCount_; }

 private:
  int pauseCount_ = 0;
};
