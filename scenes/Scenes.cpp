#include "scenes/Scenes.h"

#include "scenes/EngineDemo.h"
#include "scenes/GameScenes.h"
#include "scenes/ListDemo.h"

namespace scenes {

void registerAll(engine::World& world) {
  registerGameScenes(world);
  registerEngineDemo(world);
  registerListDemo(world);
}

}  // namespace scenes
