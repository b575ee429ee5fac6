#include "gameplay/GameUI.h"

#include "engine/core/Log.h"
#include "gameplay/ScoreManager.h"

#include <algorithm>

void GameUI::OnPauseGame() {
  ++pauseCount_;
  engine::log::info("run", "run paused");
}

void GameUI::OnValueChangeSlider() {
  const ScoreManager* scores = ScoreManager::Instance();
  if (!scores || scores->hitMax <= 0) {
    progress_ = 0;
    return;
  }
  progress_ = std::clamp(static_cast<float>(scores->hit) / static_cast<float>(scores->hitMax), 0.0f, 1.0f);
}

void GameUI::OPR() {
  ++deathCount_;
  engine::log::info("run", "car lost its last hit point");
}
