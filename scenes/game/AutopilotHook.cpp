#include "scenes/game/AutopilotHook.h"

#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "frontend/ResultAutopilot.h"
#include "gameplay/Autopilot.h"

namespace scenes::game {

void installAutopilot(engine::Application& app) {
  engine::World& world = app.world();
  engine::SceneObject& holder = world.createObject("Autopilot");
  world.markPersistent(holder);
  auto& pilot = holder.addComponent<Autopilot>();
  pilot.headless = app.options().headless;
  pilot.runs = app.options().runs;
  auto sink = [&app](std::vector<engine::platform::WindowEvent> events) { app.injectEvents(std::move(events)); };
  pilot.sink = sink;
  auto& result = holder.addComponent<ResultAutopilot>();
  result.sink = sink;
  result.moreRuns = [pilot = engine::Ref<Autopilot>(&pilot)] { return pilot && pilot->RunsLeft(); };
}

}  // namespace scenes::game
