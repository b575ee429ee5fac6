#include "scenes/Scenes.h"

#include "scenes/EngineDemo.h"
#include "scenes/GameScenes.h"

namespace scenes {

void registerAll(engine::World& world) {
  registerGameScenes(world);
  registerEngineDemo(world);
}

}  // namespace scenes
