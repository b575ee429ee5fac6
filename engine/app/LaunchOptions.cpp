#include "engine/app/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

namespace engine {

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lanebeat";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "lanebeat";
  }
  return std::filesystem::current_path() / "lanebeat-data";
}

std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv, int& exitCode) {
  LaunchOptions options;
  CLI::App app{"Lanebeat: steer along the road in time with the song."};
  std::string dataDir;
  std::string screenshot;
  std::string settings;
  uint64_t frames = 0;
  app.add_option("--data-dir", dataDir, "Persistent data directory (preferences, download cache, logs)");
  app.add_flag("--headless", options.headless, "No window: null renderer, virtual audio, fixed 1/60 s step");
  auto* framesOption = app.add_option("--frames", frames, "Stop after N frames and exit 0");
  app.add_flag("--autoplay", options.autoplay, "An autopilot steers the car");
  app.add_option("--runs", options.runs, "With --autoplay: N runs in a row through the result screen's Next")
      ->check(CLI::PositiveNumber);
  app.add_option("--screenshot", screenshot, "Write the last rendered frame to FILE as PNG before exiting");
  app.add_option("--settings", settings, "JSON settings file (read after DATA_DIR/settings.json)");
  app.add_option("--scene", options.scene, "Start in this scene instead of the boot scene");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = app.exit(e);
    if (exitCode == 0) return std::nullopt;  // --help
    exitCode = 2;
    return std::nullopt;
  }
  options.dataDir = dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir);
  if (*framesOption) options.frames = frames;
  options.screenshot = screenshot;
  options.settingsFile = settings;
  exitCode = 0;
  return options;
}

}  // namespace engine
