/*
 * Assembles the run scene in one pass, with the hub as the shared board: each step stores what it
 * made there, and later steps read it. The order therefore matters. The camera comes before the
 * car, the car before the HUD, track and effects, and the canvas before all that is drawn on it.
 */
#include "scenes/game/GameSceneBuilder.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/GameMain.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/LRoffset.h"
#include "gameplay/MapCreate.h"
#include "gameplay/Role.h"
#include "gameplay/pages/sliderBtn.h"
#include "scenes/game/BlockTemplates.h"
#include "scenes/game/CarTemplates.h"
#include "scenes/game/EffectTemplates.h"
#include "scenes/game/RunPages.h"
#include "scenes/game/SteeringPageBuilder.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"
#include "scenes/game/TrackTemplates.h"
#include "scenes/roots/GameScene.h"

namespace scenes::game {

using engine::SceneObject;
using engine::World;

void buildGame(World& world) {
  registerBlockTemplates(world);
  registerCarTemplates(world);

  // addCar looks this object up by name to place it and hand it to the jump animation; under
  // another name, or created later, it would be passed over.
  SceneObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>().settings.clearColor = look::kNight;
  SceneObject& sun = world.createObject("Directional Light");
  sun.transform().setLocalEulerAngles({50, -30, 0});
  sun.addComponent<engine::Light>().intensity = 1.1f;

  SceneObject& canvas = engine::ui::createCanvas(world, "Canvas");
  canvas.addComponent<engine::ui::GraphicRaycaster>();
  world.createObject("GameScene").addComponent<Vantor::GameScene>();

  SceneObject& hubObject = world.createObject("GameScriptNodeManager");
  auto& hub = hubObject.addComponent<GameScriptNodeManager>();
  hub.gameUiManager = world.createObject("GameUIManager", &hubObject).addComponent<GameUIManager>();
  hub.canvas = canvas;
  const BlockMaterials looks = makeBlockMaterials();
  hub.blue = looks.blue;
  hub.purple = looks.purple;
  hub.yellow = looks.yellow;

  SceneObject& blocks = world.createObject("blockParent");
  auto& run = world.createObject("GameMain").addComponent<GameMain>();
  run.blockParent = blocks;

  hub.role = addCar(world, canvas);
  // The path has to match the object names addCar gives the body and the effects root.
  hub.skilleff = hub.role->object().find("CarBody/skilleff");
  // The pages lie over the car's touch area; later pages draw over earlier ones.
  UiBuilder b{world, engine::text::Font::loadDefault()};
  // Needs hub.role: the HUD hooks its drag hint into the car here, and without a car the hook is
  // left out.
  buildHud(b, canvas, *hub.gameUiManager, hub);
  buildStartPages(b, canvas, *hub.gameUiManager, hub);
  LRoffset& steering = buildSteeringPage(b, canvas, *hub.gameUiManager);
  sliderBtn& effects = buildSidePages(b, canvas, *hub.gameUiManager);
  // Back from the effects page the steering dialog is already up: it skips its pop-in.
  effects.lroo = [page = engine::Ref<LRoffset>(steering)] {
    if (LRoffset* shown = page.get()) shown->isVi = true;
  };
  buildPausePages(b, canvas, *hub.gameUiManager);
  hub.mapCreate1 = addTrack(world, hub.role->object());
  addEffects(world, camera, hub);
}

}  // namespace scenes::game
