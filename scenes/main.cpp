// build/lanebeat: the game. See the README for the command line.
#include "core/GameContext.h"
#include "engine/app/Application.h"
#include "scenes/Scenes.h"

#include <optional>

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = engine::parseLaunchOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  // Declared before the application so the managers can still reach the World while it is
  // torn down (the Scope ends after the application).
  std::optional<core::GameContext::Scope> context;
  engine::Application app(std::move(*options));
  context.emplace(app.world());
  scenes::registerAll(app.world());
  return app.run("Gameroot");
}
