#pragma once
// The application loop: builds the World from the command line and settings, then runs frames
// until a quit request, --frames N, or the window closing.
#include "engine/app/FrameLoop.h"
#include "engine/app/LaunchOptions.h"
#include "engine/scene/World.h"

#include <memory>
#include <string_view>

namespace engine {

class ImGuiOverlay;

class Application {
 public:
  explicit Application(LaunchOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  World& world() { return world_; }
  FrameLoop& frameLoop() { return loop_; }
  const LaunchOptions& options() const { return options_; }

  // Loads `firstScene` (or --scene) and runs. Returns the process exit code.
  int run(std::string_view firstScene);

 private:
  int runHeadless();

  void renderStage();

  LaunchOptions options_;
  World world_;
  FrameLoop loop_{world_};
  std::unique_ptr<ImGuiOverlay> overlay_;
};

}  // namespace engine
