/*
 * Ties each scene name of the main flow, from boot to hall, and of four result previews to a
 * callback that builds it. The callbacks create their objects through the World they are handed
 * and capture nothing of the registering call but the preview flags. Simple scenes are put
 * together here from a camera, an optional canvas and one root component, while the larger ones go
 * to their own builders.
 */
#include "scenes/GameScenes.h"

#include "core/scene/LoadHallPanel.h"
#include "core/scene/NetErrPanel.h"
#include "devtools/ResultPreview.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "scenes/loadgame/LoadGameSceneBuilder.h"
#include "scenes/game/GameSceneBuilder.h"
#include "scenes/UiBuilder.h"
#include "scenes/devtools/DevToolScenes.h"
#include "scenes/hall/HallSceneBuilder.h"
#include "scenes/panels/LoadingLook.h"
#include "scenes/panels/LoadingPanels.h"
#include "scenes/result/GameResultSceneBuilder.h"
#include "scenes/roots/GamerootScene.h"
#include "scenes/roots/LoadGameScene.h"
#include "scenes/roots/LoadHallScene.h"

namespace scenes {
namespace {

using engine::SceneObject;
using engine::World;

void addCamera(World& world) {
  SceneObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>().settings.clearColor = loading_look::kNight;
}

SceneObject& addCanvas(World& world) {
  SceneObject& canvas = engine::ui::createCanvas(world, "Canvas");
  canvas.addComponent<engine::ui::GraphicRaycaster>();
  return canvas;
}

// Root is named explicitly at the call, since it appears only in the return type. The component
// sits alone on a new object of its own, and the reference lets the caller wire its fields.
template <class Root>
Root& addRoot(World& world, const char* name) {
  return world.createObject(name).addComponent<Root>();
}

// The loading screen: its own progress panel (active, so its watchdog runs) and its own error
// dialog (inactive until the watchdog opens it).
void buildLoadHall(World& world) {
  addCamera(world);
  SceneObject& canvas = addCanvas(world);
  auto& root = addRoot<Vantor::LoadHallScene>(world, "LoadHallScene");

  SceneObject& progress = engine::ui::createElement(world, "LoadHallPanel", canvas);
  loading_look::fillParent(progress);
  buildLoadHallPanel(world, progress);

  SceneObject& error = engine::ui::createElement(world, "NetErrPanel", canvas);
  loading_look::fillParent(error);
  buildNetErrPanel(world, error);
  error.setActive(false);

  // The links are made last because getComponent can only find what the two panel builders have
  // already added. `panel` is used without a check, so buildLoadHallPanel must leave a
  // LoadHallPanel on `progress` itself.
  auto* panel = progress.getComponent<Vantor::LoadHallPanel>();
  panel->neterrpanel = error.getComponent<Vantor::NetErrPanel>();
  root.loadhall = panel;
}

}  // namespace

void registerGameScenes(World& world) {
  registerPanelTemplates(world);
  world.registerScene("Gameroot", [](World& w, engine::Scene&) {
    addCamera(w);
    addRoot<Vantor::GamerootScene>(w, "GamerootScene");
    devtools::addBootTools(w);
  });
  world.registerScene("LoadHall", [](World& w, engine::Scene&) { buildLoadHall(w); });
  world.registerScene("LoadGame", [](World& w, engine::Scene&) { buildLoadGame(w); });
  world.registerScene("Game", [](World& w, engine::Scene&) { game::buildGame(w); });
  world.registerScene("GameResult", [](World& w, engine::Scene&) { buildGameResult(w); });
  // The result screen on a made-up run, for screenshots.
  struct Preview {
    const char* name;
    bool won;
    bool rating;
    // The default lets the entries below leave it out: only ResultPreviewAward passes a fourth
    // value, so the other three open with awardPanel false.
    bool award = false;
  };
  for (const Preview& p : {Preview{"ResultPreviewWin", true, false}, Preview{"ResultPreviewLose", false, false},
                           Preview{"ResultPreviewRate", true, true}, Preview{"ResultPreviewAward", true, false, true}}) {
    // The flags are copied because `p` refers to an element of the loop's temporary list, which is
    // gone once the loop ends, while the callback can run later.
    world.registerScene(p.name, [won = p.won, rating = p.rating, award = p.award](World& w, engine::Scene&) {
      addCamera(w);
      auto& preview = w.createObject("ResultPreview").addComponent<ResultPreview>();
      preview.won = won;
      preview.ratingPage = rating;
      preview.awardPanel = award;
    });
  }
  world.registerScene("Hall", [](World& w, engine::Scene&) {
    addCamera(w);
    hall::buildHall(w, addCanvas(w));
  });
}

}  // namespace scenes
