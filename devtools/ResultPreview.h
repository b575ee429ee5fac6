#pragma once
// Opens the result screen on a made-up finished run, for screenshots and look checks
// (`--scene ResultPreviewWin`, `ResultPreviewLose`, `ResultPreviewRate`, `ResultPreviewAward`):
// the managers are started as the boot starts them, the run's numbers are set, and "GameResult"
// is loaded.
#include "engine/scene/Behaviour.h"

class ResultPreview : public engine::Behaviour {
 public:
  bool won = true;
  bool ratingPage = false;  // this result is the one that opens the rating page
  bool awardPanel = false;  // this win completes the first gift's bar, so the award panel opens

 protected:
  void onStart() override;
};
