/*
 * Sets up automatic play on one persistent object that carries two components, one for the run and
 * one for the result page. Both push window events through the same sink into the application, and
 * the result side asks the run side whether more runs are left. Options and settings are copied
 * once, at installation.
 */
#include "scenes/game/AutopilotHook.h"

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "frontend/ResultAutopilot.h"
#include "gameplay/Autopilot.h"

#include <string>

namespace scenes::game {

void installAutopilot(engine::Application& app) {
  engine::World& world = app.world();
  engine::SceneObject& holder = world.createObject("Autopilot");
  world.markPersistent(holder);
  auto& pilot = holder.addComponent<Autopilot>();
  pilot.headless = app.options().headless;
  const engine::Settings& settings = world.settings();
  // Optional values are written only when the setting exists, so otherwise the component keeps its
  // own default; the 0 is just a fallback.
  if (settings.has("autopilot.pauseAt")) pilot.pauseAt = static_cast<float>(settings.getNumber("autopilot.pauseAt", 0));
  if (settings.has("autopilot.dieAt")) pilot.dieAt = static_cast<float>(settings.getNumber("autopilot.dieAt", 0));
  pilot.holdPages = settings.getBool("autopilot.holdPages", false);
  pilot.waitAtStart = settings.getBool("autopilot.waitAtStart", false);
  if (settings.has("autopilot.playNum")) pilot.playNum = settings.getInt("autopilot.playNum", 0);
  pilot.runs = app.options().runs;
  auto sink = [&app](std::vector<engine::platform::WindowEvent> events) { app.injectEvents(std::move(events)); };
  pilot.sink = sink;
  auto& result = holder.addComponent<ResultAutopilot>();
  result.sink = sink;
  result.moreRuns = [pilot = engine::Ref<Autopilot>(&pilot)] { return pilot && pilot->RunsLeft(); };
  // The Ref is tested first, so a limit reached after the autopilot is gone does nothing.
  app.onFrameLimit([&world, self = engine::Ref<Autopilot>(&pilot)](uint64_t frames) {
    if (!self) return;
    self->GiveUp("no result after " + std::to_string(frames) + " frames; stopped in scene " +
                 world.activeSceneName());
  });
}

}  // namespace scenes::game
