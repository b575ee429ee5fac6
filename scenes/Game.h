#pragma once
// The whole game for one launch: the application, the game's context on its World, every scene.
#include "engine/app/LaunchOptions.h"

namespace scenes {

// Boots into "Gameroot" (or --scene) and runs until the end; returns the exit code.
int runGame(engine::LaunchOptions options);

}  // namespace scenes
