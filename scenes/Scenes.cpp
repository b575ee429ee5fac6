#include "scenes/Scenes.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "scenes/EngineDemo.h"

namespace scenes {
namespace {

// The boot scene's root until the application core takes over boot.
class GamerootBoot : public engine::Behaviour {
 protected:
  void onStart() override { engine::log::info("boot", "Gameroot started"); }
};

}  // namespace

void registerAll(engine::World& world) {
  world.registerScene("Gameroot", [](engine::World& w, engine::Scene&) {
    w.createObject("Gameroot").addComponent<GamerootBoot>();
  });
  registerEngineDemo(world);
}

}  // namespace scenes
