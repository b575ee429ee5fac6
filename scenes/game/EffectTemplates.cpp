#include "scenes/game/EffectTemplates.h"

#include "engine/scene/World.h"
#include "gameplay/CameraWith.h"
#include "gameplay/FpsManager.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/PostDataSet.h"
#include "gameplay/Role.h"
#include "gameplay/ScreeVibration.h"

namespace scenes::game {

void addEffects(engine::World& world, engine::SceneObject& camera, GameScriptNodeManager& hub) {
  auto& follow = camera.addComponent<CameraWith>();
  if (hub.role) follow.player = hub.role->object();
  auto& shake = camera.addComponent<ScreeVibration>();
  shake.setEnabled(false);  // still until the first hit
  hub.screeVibration = shake;
  auto& post = camera.addComponent<MobilePostProcessing>();

  engine::SceneObject& effects = world.createObject("Effects");
  effects.addComponent<FpsManager>();
  effects.addComponent<PostDataSet>().mobilePost = post;
}

}  // namespace scenes::game
