/*
 * Turns the command line into a LaunchOptions value, or into an exit code when the program should
 * not start. CLI11 puts the text options into local strings and runs their checks while parsing;
 * conversion to paths and to a frame count happens only after parsing has succeeded. When no data
 * directory was given, the environment decides it.
 */
#include "engine/app/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>

namespace engine {

namespace {

// An empty value would otherwise read as "not given" and quietly fall back to a default.
const CLI::Validator kNotEmpty([](std::string& value) { return value.empty() ? std::string("needs a value, not an empty text") : std::string(); },
                               "NOT EMPTY");

std::optional<uint64_t> wholeNumber(std::string_view text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no sign, so "-1" and "+1" are refused along with anything else.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // "12x" stops at the x with value 12, so the stop position must equal the end. A number above
  // UINT64_MAX fails through the error code.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The check runs on the raw text, so the same wholeNumber call after parsing cannot fail.
const CLI::Validator kFrameCount(
    [](std::string& value) {
      return wholeNumber(value) ? std::string()
                                : "must be a whole number of frames from 0 to " + std::to_string(UINT64_MAX) +
                                      ", not '" + value + "'";
    },
    "FRAMES");

}  // namespace

// A variable that is set but empty counts as unset and falls through to the next choice.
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
  std::string frames;
  auto* dataDirOption = app.add_option("--data-dir", dataDir, "Persistent data directory (preferences, download cache, logs)")
                            ->check(kNotEmpty);
  app.add_flag("--headless", options.headless, "No window: null renderer, virtual audio, fixed 1/60 s step");
  auto* framesOption = app.add_option("--frames", frames, "Stop after N frames and exit 0")->check(kFrameCount);
  app.add_flag("--autoplay", options.autoplay, "An autopilot steers the car");
  app.add_option("--runs", options.runs, "With --autoplay: N runs in a row through the result screen's Next")
      ->check(CLI::PositiveNumber);
  app.add_option("--screenshot", screenshot, "Write the last rendered frame to FILE as PNG before exiting")->check(kNotEmpty);
  app.add_option("--settings", settings, "JSON settings file (read after DATA_DIR/settings.json)")->check(kNotEmpty);
  app.add_option("--scene", options.scene, "Start in this scene instead of the boot scene")->check(kNotEmpty);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints the help or error text and returns CLI11's own code, which varies with the kind
    // of error; the nonzero ones all become 2 below.
    exitCode = app.exit(e);
    if (exitCode == 0) return std::nullopt;  // --help
    exitCode = 2;
    return std::nullopt;
  }
  options.dataDir = *dataDirOption ? std::filesystem::path(dataDir) : defaultDataDir();
  // Without --frames the optional stays empty, while --frames 0 stores a zero, so the two remain
  // distinct.
  if (*framesOption) options.frames = wholeNumber(frames);
  options.screenshot = screenshot;
  options.settingsFile = settings;
  exitCode = 0;
  return options;
}

}  // namespace engine
