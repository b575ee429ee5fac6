/*
 * Ties three scene names to their builders; each callback ignores the Scene argument and builds
 * into the world passed to it.
 */
#include "scenes/devtools/DevToolScenes.h"

#include "engine/scene/World.h"

namespace scenes::devtools {

void registerDevToolScenes(engine::World& world) {
  world.registerScene("JumpTest", [](engine::World& w, engine::Scene&) { buildJumpTest(w); });
  world.registerScene("DebugPanels", [](engine::World& w, engine::Scene&) { buildDebugPanels(w); });
  world.registerScene("ChartTrim", [](engine::World& w, engine::Scene&) { buildChartTrim(w); });
}

}  // namespace scenes::devtools
