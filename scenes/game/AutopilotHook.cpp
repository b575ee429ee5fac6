#include "scenes/game/AutopilotHook.h"

#include "engine/app/Application.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "gameplay/Autopilot.h"

#include <string>

namespace scenes::game {

void installAutopilot(engine::Application& app) {
  engine::World& world = app.world();
  engine::SceneObject& holder = world.createObject("Autopilot");
  world.markPersistent(holder);
  auto& pilot = holder.addComponent<Autopilot>();
  pilot.headless = app.options().headless;
  pilot.sink = [&app](std::vector<engine::platform::WindowEvent> events) { app.injectEvents(std::move(events)); };
  app.onFrameLimit([&world, self = engine::Ref<Autopilot>(&pilot)](uint64_t frames) {
    if (!self) return;
    self->GiveUp("no result after " + std::to_string(frames) + " frames; stopped in scene " +
                 world.activeSceneName());
  });
}

}  // namespace scenes::game
