// Window pictures of the run's pages for a returning player (run under Xvfb by the
// game.xvfb_screenshot_* tests, which check each picture; skipped without a display): the start
// page with its side buttons and the top bar's way back, and the role, effects and steering pages. The
// new player's start page, the HUD, the pause and the revive page are the lanebeat_*_screenshot
// runs of the game itself.
#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/SavedPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameUIManager.h"
#include "support/WindowShot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

// Makes the player a returning one with a best score on the song before the run's scene is built, counts frames in "Game"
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
      if (const MusicCenter* music = MusicCenter::Instance(); music && music->musicItem) {
        core::SavedPrefs::of(world()).setEncInt(music->musicItem->musicId, 4500);  // a best score to show
      }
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
  testing_support::ShootWindow("game_" + name + ".png", "LoadGame", [&](engine::SceneObject& holder) {
    auto& script = holder.addComponent<ShotScript>();
    script.endFrame = endFrame;
    script.step = std::move(step);
  });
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
// The steering page, opened as the start page's steering button does.
TEST(GameScreenshotTest, steering) {
  shoot("steering", 80, [] {
    GameUIManager::Instance()->OpenLR();
    GameUIManager::Instance()->CloseStartInit();
  });
}

}  // namespace
