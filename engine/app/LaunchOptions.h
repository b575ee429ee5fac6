#pragma once
// The command line of build/lanebeat.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct LaunchOptions {
  std::filesystem::path dataDir;  // filled with the default when not given
  bool headless = false;
  std::optional<uint64_t> frames;  // stop after N frames and exit 0
  bool autoplay = false;
  int runs = 1;  // with --autoplay: runs in a row through the result screen's Next
  std::filesystem::path screenshot;
  std::filesystem::path settingsFile;
  std::string scene;  // start in this scene instead of the boot scene (demos, tests)
};

// $XDG_DATA_HOME/lanebeat, else ~/.local/share/lanebeat, else ./lanebeat-data.
std::filesystem::path defaultDataDir();

// Parses argv. Returns std::nullopt after printing help or an error; `exitCode` says which
// (0 for --help, 2 for a bad command line).
std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv, int& exitCode);

}  // namespace engine
