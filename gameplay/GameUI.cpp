#include "gameplay/GameUI.h"

#include "engine/core/Log.h"
#include "gameplay/ScoreManager.h"

#include <algorithm>

void GameUI::OnPauseGame() {
  ++pauseCount_;
  engine::log::info("run", "run paused");
}

void GameUI::OnValueChangeSlider() {
  ScoreManager* scores = ScoreManager::Instance();
  if (!scores || scores->hitMax <= 0) {
    progress_ = 0;  // a level with nothing to hit never divides
    return;
  }
  progress_ = std::clamp(static_cast<float>(scores->hit) / static_cast<float>(scores->hitMax), 0.0f, 1.0f);
  // Stars light at these shares of the level's hits and stay lit.
  constexpr float kStarAt[] = {0.32f, 0.65f, 0.96f};
  for (int k = 0; k < 3; ++k) {
    if (progress_ >= kStarAt[k] && scores->starNum < k + 1) scores->starNum = k + 1;
  }
}

void GameUI::OPR() {
  ++deathCount_;
  engine::log::info("run", "car lost its last hit point");
}
