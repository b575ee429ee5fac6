// Window pictures of the run's pages for a returning player (run under Xvfb by the
// game.xvfb_screenshot_* tests, which check each picture; skipped without a display): the start
// page with its side buttons and the top bar's way back, and the role and effects pages. The
// new player's start page, the HUD, the pause and the revive page are the lanebeat_*_screenshot
// runs of the game itself.
#include "core/ConfigCenter.h"
#include "core/GameContext.h"
#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameUIManager.h"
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

namespace {

// Makes the player a returning one before the run's scene is built, counts frames in "Game"
// and ends the launch at `endFrame`.
class ShotScript : public engine::Behaviour {
 public:
  int endFrame = 0;
  // Run at frame 30, when the start page has opened.
  std::function<void()> step;

 protected:
  void onUpdate() override {
    if (world().activeSceneName() == "LoadGame" && !returning_) {
      ConfigCenter& config = *ConfigCenter::Instance();
      config.IsNewPlayer(false);
      config.Play_num(3);
      returning_ = true;
    }
    if (world().activeSceneName() != "Game") return;
    if (++frames_ == 30 && step) step();
    if (frames_ >= endFrame) world().requestQuit();
  }

 private:
  int frames_ = 0;
  bool returning_ = false;
};

// Nothing drags, so the run stays before its start.
void shoot(const std::string& name, int endFrame, std::function<void()> step = {}) {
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
    script.endFrame = endFrame;
    script.step = std::move(step);
    EXPECT_EQ(app.run("Gameroot"), 0);
  }
  EXPECT_TRUE(std::filesystem::exists(options.screenshot));
}

TEST(GameScreenshotTest, start) { shoot("start", 60); }
// The two side pages, opened over the start page as their buttons do.
TEST(GameScreenshotTest, role) {
  shoot("role", 80, [] {
    GameUIManager::Instance()->CloseStartInit();
    GameUIManager::Instance()->OpenRolePage();
  });
}
TEST(GameScreenshotTest, effects) {
  shoot("effects", 80, [] {
    GameUIManager::Instance()->CloseStartInit();
    GameUIManager::Instance()->OpenVib();
  });
}

}  // namespace
