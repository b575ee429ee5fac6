#pragma once
// The "Game" scene's hub through which the run's behaviours reach the HUD, the view switcher,
// the car, the bombs and the effect roots. Instance() names the hub of the open "Game" scene,
// or nullptr. It also opens the start page 0.2 s after the scene starts.
#include "engine/graphics/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>

class BoomCollider;
class GameUI;
class GameUIManager;
class MapCreate;
class Role;
class ScreeVibration;
class tips;
namespace engine {
class ParticleSystem;
}

class GameScriptNodeManager : public engine::Behaviour {
 public:
  [[nodiscard]] static GameScriptNodeManager* Instance() { return instance.get(); }

  // Very-low effect level: of the skill effects only "blockEff" stays; the image and perfect
  // effects go off.
  void SetLow();

  engine::Ref<GameUIManager> gameUiManager;
  engine::Ref<GameUI> gameUI;
  engine::Ref<Role> role;
  engine::Ref<tips> touch_tips;  // the start hint
  engine::Ref<BoomCollider> boomCollider;
  engine::Ref<ScreeVibration> screeVibration;  // the camera's
  engine::Ref<MapCreate> mapCreate1;  // scenery recycler; absent until the scenery is built
  engine::Ref<engine::SceneObject> canvas;
  engine::Ref<engine::SceneObject> COIN;
  engine::Ref<engine::SceneObject> skill;
  engine::Ref<engine::SceneObject> skybg;
  engine::Ref<engine::SceneObject> skybg2;
  engine::Ref<engine::Camera> UICAMERA;
  engine::Ref<engine::SceneObject> bg;
  engine::Ref<engine::SceneObject> skilleff;
  engine::Ref<engine::SceneObject> skillImgEff;
  engine::Ref<engine::SceneObject> perfectEff;
  engine::Ref<engine::ParticleSystem> roadlizi;
  engine::Ref<engine::SceneObject> Control;
  std::shared_ptr<engine::render::Material> blue;
  std::shared_ptr<engine::render::Material> purple;
  std::shared_ptr<engine::render::Material> yellow;
  float curved_time = 0;
  float yinzi = 1;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  static inline engine::Ref<GameScriptNodeManager> instance;
};
