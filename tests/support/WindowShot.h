#pragma once
// A window picture of the game: boots it from "Gameroot" with a fresh data folder, going on
// from the loading to `afterLoading` ("Hall" or "LoadGame"), lets `addScript` put the frame
// script that acts and ends the launch on a persistent object, and checks that the last frame
// was written to LANEBEAT_SHOT_DIR/<file>. Skipped without a display (the xvfb_screenshot_*
// tests run it under Xvfb and check the picture).
#include "core/GameContext.h"
#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "scenes/Scenes.h"
#include "scenes/roots/LoadHallScene.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

inline void ShootWindow(const std::string& file, const std::string& afterLoading,
                        const std::function<void(engine::SceneObject& holder)>& addScript) {
  const char* dir = std::getenv("LANEBEAT_SHOT_DIR");
  if (!std::getenv("DISPLAY") || !dir) GTEST_SKIP() << "a window picture: run under Xvfb by its xvfb_screenshot test";
  TempDir data;
  engine::LaunchOptions options;
  options.dataDir = data.path();
  options.screenshot = std::filesystem::path(dir) / file;
  options.frames = 60 * 60;
  Vantor::LoadHallScene::afterLoading = afterLoading;
  {
    std::optional<core::GameContext::Scope> context;
    engine::Application app(options);
    context.emplace(app.world());
    scenes::registerAll(app.world());
    engine::SceneObject& holder = app.world().createObject("ShotScript");
    app.world().markPersistent(holder);
    addScript(holder);
    EXPECT_EQ(app.run("Gameroot"), 0);
  }
  Vantor::LoadHallScene::afterLoading = "LoadGame";
  EXPECT_TRUE(std::filesystem::exists(options.screenshot));
}

}  // namespace testing_support
