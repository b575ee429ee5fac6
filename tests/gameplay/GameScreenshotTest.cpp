// Window pictures of the run's pages (run under Xvfb by the game.xvfb_screenshot_* tests, which
// check each picture; skipped without a display): the start page of a returning player, the
// HUD during a run, the pause page and the revive page.
#include "core/ConfigCenter.h"
#include "core/GameContext.h"
#include "core/PlayerCenter.h"
#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/DeathSteps.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/Role.h"
#include "gameplay/pages/GameUI.h"
#include "scenes/Scenes.h"
#include "scenes/roots/LoadHallScene.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Step = std::pair<int, std::function<void(engine::World&)>>;

// Makes the player a returning one before the run's scene is built, counts frames in "Game",
// runs each step at its frame, and ends the launch after the last.
class ShotScript : public engine::Behaviour {
 public:
  std::vector<Step> steps;
  int endFrame = 0;

 protected:
  void onUpdate() override {
    if (world().activeSceneName() == "LoadGame" && !returning_) {
      ConfigCenter& config = *ConfigCenter::Instance();
      config.IsNewPlayer(false);
      config.Play_num(3);
      returning_ = true;
    }
    if (world().activeSceneName() != "Game") return;
    ++frames_;
    for (const auto& [at, step] : steps) {
      if (at == frames_) step(world());
    }
    if (frames_ >= endFrame) world().requestQuit();
  }

 private:
  int frames_ = 0;
  bool returning_ = false;
};

void shoot(const std::string& name, std::vector<Step> steps, int endFrame) {
  const char* dir = std::getenv("LANEBEAT_SHOT_DIR");
  if (!std::getenv("DISPLAY") || !dir) GTEST_SKIP() << "a window picture: run under Xvfb by game.xvfb_screenshot_" << name;
  testing_support::TempDir data;
  engine::LaunchOptions options;
  options.dataDir = data.path();
  options.screenshot = std::filesystem::path(dir) / ("game_" + name + ".png");
  options.frames = 60 * 60;
  Vantor::LoadHallScene::afterLoading = "LoadGame";
  {
    std::optional<core::GameContext::Scope> context;
    engine::Application app(options);
    context.emplace(app.world());
    scenes::registerAll(app.world());
    engine::SceneObject& holder = app.world().createObject("ShotScript");
    app.world().markPersistent(holder);
    auto& script = holder.addComponent<ShotScript>();
    script.steps = std::move(steps);
    script.endFrame = endFrame;
    EXPECT_EQ(app.run("Gameroot"), 0);
  }
  EXPECT_TRUE(std::filesystem::exists(options.screenshot));
}

// What the start hint's first drag does.
void startRun(engine::World&) {
  Role::Instance()->PlayerS();
  GameUIManager::Instance()->CloseStartInit();
}

TEST(GameScreenshotTest, start) { shoot("start", {}, 60); }

TEST(GameScreenshotTest, hud) { shoot("hud", {{30, startRun}}, 330); }

TEST(GameScreenshotTest, pause) {
  shoot("pause", {{30, startRun}, {300, [](engine::World&) { GameScriptNodeManager::Instance()->gameUI->OnPauseGame(); }}},
        340);
}

TEST(GameScreenshotTest, revive) {
  shoot("revive", {{30, startRun}, {300, [](engine::World&) {
                                      PlayerCenter::Instance()->hp = 1;
                                      if (death::LoseHitPoint()) death::RunDeathSteps(false);
                                    }}},
        380);
}

}  // namespace
