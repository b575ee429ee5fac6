/*
 * Hands the same World to each group of scenes in turn; a new group needs its call here.
 */
#include "scenes/Scenes.h"

#include "scenes/EngineDemo.h"
#include "scenes/GameScenes.h"
#include "scenes/ListDemo.h"
#include "scenes/devtools/DevToolScenes.h"

namespace scenes {

void registerAll(engine::World& world) {
  registerGameScenes(world);
  registerEngineDemo(world);
  registerListDemo(world);
  devtools::registerDevToolScenes(world);
}

}  // namespace scenes
