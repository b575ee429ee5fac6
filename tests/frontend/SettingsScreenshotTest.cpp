// Window pictures of the settings page in Chinese and in English (run under Xvfb by the
// hall.xvfb_screenshot_settings_* tests, which check each picture; skipped without a display).
#include "core/GameContext.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/Dropdown.h"
#include "frontend/NavigationBtn.h"
#include "frontend/SetBtnManager.h"
#include "scenes/Scenes.h"
#include "scenes/roots/LoadHallScene.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Opens the settings page once the hall is up, switches to `language` and ends the launch.
class SettingsShot : public engine::Behaviour {
 public:
  int language = 0;

 protected:
  void onUpdate() override {
    if (world().activeSceneName() != "Hall") return;
    ++frames_;
    if (frames_ == 60) world().findFirst<NavigationBtn>()->OnClickBtn(NavigationBtn::SET);
    if (frames_ == 70) world().findFirst<SetBtnManager>()->language->setValue(language);
    if (frames_ >= 150) world().requestQuit();
  }

 private:
  int frames_ = 0;
};

void shoot(const std::string& name, int language) {
  const char* dir = std::getenv("LANEBEAT_SHOT_DIR");
  if (!std::getenv("DISPLAY") || !dir) GTEST_SKIP() << "a window picture: run under Xvfb by hall.xvfb_screenshot_" << name;
  testing_support::TempDir data;
  engine::LaunchOptions options;
  options.dataDir = data.path();
  options.screenshot = std::filesystem::path(dir) / ("hall_" + name + ".png");
  options.frames = 60 * 60;
  Vantor::LoadHallScene::afterLoading = "Hall";
  {
    std::optional<core::GameContext::Scope> context;
    engine::Application app(options);
    context.emplace(app.world());
    scenes::registerAll(app.world());
    engine::SceneObject& holder = app.world().createObject("SettingsShot");
    app.world().markPersistent(holder);
    holder.addComponent<SettingsShot>().language = language;
    EXPECT_EQ(app.run("Gameroot"), 0);
  }
  Vantor::LoadHallScene::afterLoading = "LoadGame";
  EXPECT_TRUE(std::filesystem::exists(options.screenshot));
}

TEST(SettingsScreenshotTest, settings_zh) { shoot("settings_zh", 0); }
TEST(SettingsScreenshotTest, settings_en) { shoot("settings_en", 1); }

}  // namespace
