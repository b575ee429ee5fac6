#include "gameplay/GameUI.h"

#include "engine/core/Log.h"

void GameUI::OnPauseGame() {
  ++pauseCount_;
  engine::log::info("run", "run paused");
}
