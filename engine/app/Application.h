#pragma once
// The application loop: builds the World from the command line and settings, opens the window
// (or runs headless), then runs frames until a quit request, --frames N, or the window closing.
#include "engine/app/FrameLoop.h"
#include "engine/app/LaunchOptions.h"
#include "engine/platform/WindowEvent.h"
#include "engine/scene/World.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ImGuiOverlay;
namespace platform {
class SdlWindow;
}

class Application {
 public:
  explicit Application(LaunchOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  World& world() { return world_; }
  FrameLoop& frameLoop() { return loop_; }
  const LaunchOptions& options() const { return options_; }
  bool hasWindow() const { return window_ != nullptr; }

  // Events for the next frame's input stage in addition to the window's (autopilot, tests).
  void injectEvents(std::vector<platform::WindowEvent> events);

  // Loads `firstScene` (or --scene) and runs. Returns the process exit code.
  int run(std::string_view firstScene);

  // Runs when a headless run without --frames stops at its frame limit ("headless.maxFrames")
  // with nobody having asked to quit: a run that never got where it was going. It may set the
  // exit code through World::requestQuit.
  void onFrameLimit(std::function<void(uint64_t frames)> handler) { onFrameLimit_ = std::move(handler); }

  // The frame limit of a headless run without --frames: the setting "headless.maxFrames"
  // (an hour of game time by default); a value below 1 is refused with a warning.
  [[nodiscard]] static uint64_t headlessFrameLimit(const Settings& settings);
  // How long a headless run waits, in wall time, for work a scene waits on before frames run
  // on without it: "headless.waitSeconds" (60 by default). See engine/core/WallClockWaits.h.
  [[nodiscard]] static std::chrono::milliseconds headlessWaitLimit(const Settings& settings);
  // One frame as run() steps it: a headless one first lets waited-for work finish.
  void step();

 private:
  bool openWindow();
  void inputStage();
  void renderStage();
  void saveScreenshot();

  LaunchOptions options_;
  World world_;
  FrameLoop loop_{world_};
  std::unique_ptr<platform::SdlWindow> window_;
  std::unique_ptr<ImGuiOverlay> overlay_;
  std::vector<platform::WindowEvent> injected_;
  std::function<void(uint64_t)> onFrameLimit_;
};

}  // namespace engine
