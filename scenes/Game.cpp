#include "scenes/Game.h"

#include "core/GameContext.h"
#include "core/TableHelper.h"
#include "engine/app/Application.h"
#include "engine/assets/DefaultContentRoots.h"
#include "engine/assets/Resources.h"
#include "scenes/Scenes.h"
#include "scenes/game/AutopilotHook.h"
#include "scenes/hall/HallAutopilotHook.h"
#include "scenes/roots/LoadHallScene.h"

#include <optional>

namespace scenes {

int runGame(engine::LaunchOptions options) {
  // The hall needs the boot and the catalogue first: the loading goes on to it.
  const bool hallFirst = options.scene == "Hall";
  if (hallFirst) options.scene.clear();
  Vantor::LoadHallScene::afterLoading = hallFirst ? "Hall" : "LoadGame";
  // Declared before the application so the managers can still reach the World while it is
  // torn down (the Scope ends after the application).
  std::optional<core::GameContext::Scope> context;
  engine::Application app(std::move(options));
  context.emplace(app.world());
  // The tables follow "resources.roots" like every other built-in resource.
  Corvane::TableTool::TableHelper::SetResourceRoots(
      engine::Resources::rootsFromSettings(app.world().settings(), engine::defaultResourceRoots()));
  registerAll(app.world());
  if (app.options().autoplay) {
    game::installAutopilot(app);
    hall::installHallAutopilot(app);
  }
  return app.run("Gameroot");
}

}  // namespace scenes
