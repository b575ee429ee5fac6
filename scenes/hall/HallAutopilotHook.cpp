/*
 * Puts a HallAutopilot on an object marked persistent and feeds the window events it emits into
 * the application.
 */
#include "scenes/hall/HallAutopilotHook.h"

#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "frontend/HallAutopilot.h"

namespace scenes::hall {

void installHallAutopilot(engine::Application& app) {
  engine::World& world = app.world();
  engine::SceneObject& holder = world.createObject("HallAutopilot");
  world.markPersistent(holder);
  // The sink holds `app` by reference, so the application must outlive this object.
  holder.addComponent<HallAutopilot>().sink = [&app](std::vector<engine::platform::WindowEvent> events) {
    app.injectEvents(std::move(events));
  };
}

}  // namespace scenes::hall
