// build/lanebeat: the game. See the README for the command line.
#include "engine/app/Application.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = engine::parseLaunchOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  engine::Application app(std::move(*options));
  scenes::registerAll(app.world());
  return app.run("Gameroot");
}
