// build/lanebeat: the game. See the README for the command line.
#include "engine/app/LaunchOptions.h"
#include "scenes/Game.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = engine::parseLaunchOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  return scenes::runGame(std::move(*options));
}
