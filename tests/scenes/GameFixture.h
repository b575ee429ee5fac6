#pragma once
// The game as one headless launch with its real scenes and managers, stepped frame by frame
// at the fixed 1/60 s, in a fresh data folder.
#include "core/GameContext.h"
#include "engine/app/Application.h"
#include "engine/host/HostService.h"
#include "engine/host/SimulatedHost.h"
#include "engine/time/Time.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace scenes_testing {

// The options of `build/lanebeat --headless --frames N --data-dir DIR`.
inline engine::LaunchOptions headlessLaunch(const std::filesystem::path& dataDir, uint64_t frames) {
  engine::LaunchOptions options;
  options.headless = true;
  options.frames = frames;
  options.dataDir = dataDir;
  return options;
}

class GameFixture : public ::testing::Test {
 protected:
  // `settingsJson` is the launch's DATA_DIR/settings.json (host behaviour and the like).
  explicit GameFixture(const std::string& settingsJson = "{}") {
    writeFile(dir.path() / "settings.json", settingsJson);
    engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = dir.path();
    app.emplace(options);
    context.emplace(app->world());
    scenes::registerAll(app->world());
  }
  ~GameFixture() override {
    app.reset();
    context.reset();
  }

  engine::World& world() { return app->world(); }
  void frame() { app->frameLoop().runFrame(engine::Time::kFixedStep); }
  // Steps until `done` holds or `seconds` have passed; false on time-out.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    const double end = world().time().unscaledTime() + seconds;
    while (!done()) {
      if (world().time().unscaledTime() >= end) return false;
      frame();
    }
    return true;
  }
  bool runUntilScene(const std::string& name, double seconds) {
    return runUntil([&] { return world().activeSceneName() == name && !world().isLoadPending(); }, seconds);
  }
  void boot() {
    world().loadScene("Gameroot");
    frame();
  }

  // The host calls that carry `text` in one of their arguments, described.
  std::vector<std::string> hostCallsWith(const std::string& text) {
    std::vector<std::string> found;
    const auto* host = app->world().service<engine::HostService>()->as<engine::SimulatedHost>();
    for (const engine::HostCall& call : host->calls()) {
      const std::string described = call.describe();
      if (described.find(text) != std::string::npos) found.push_back(described);
    }
    return found;
  }

  static void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  testing_support::TempDir dir;
  std::optional<core::GameContext::Scope> context;
  std::optional<engine::Application> app;
};

}  // namespace scenes_testing
