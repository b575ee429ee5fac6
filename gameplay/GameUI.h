#pragma once
// The run's HUD page. Until the HUD itself is built it keeps what the run asks of it: the
// pause, the progress of the hits, and the death sequence.
#include "engine/scene/Behaviour.h"

class GameUI : public engine::Behaviour {
 public:
  // Pauses the run (the pause button, a focus change during the run, the app-return handler).
  void OnPauseGame();
  [[nodiscard]] int pauseCount() const { return pauseCount_; }

  // The progress slider follows hit / hitMax (0 for a level with nothing to hit); stars light
  // at 32 %, 65 % and 96 % of it (ScoreManager::starNum).
  void OnValueChangeSlider();
  [[nodiscard]] float progress() const { return progress_; }

  // The death sequence: the car lost its last hit point.
  void OPR();
  [[nodiscard]] int deathCount() const { return deathCount_; }

 private:
  int pauseCount_ = 0;
  float progress_ = 0;
  int deathCount_ = 0;
};
