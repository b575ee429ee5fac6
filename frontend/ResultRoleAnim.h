#pragma once
// Drives the result screen's car: from its first frame it fires the animator's "win" trigger
// every 5.46 s after a win, or "fail" every 3.8 s after a loss, with the matching sound once.
// The repetition stops while it is disabled.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

class ResultRoleAnim : public engine::Behaviour {
 public:
  static constexpr float kWinPeriod = 5.46f;
  static constexpr float kFailPeriod = 3.8f;

  void OnWinAnim();
  void OnFailAnim();

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SceneObject> weapons;

 protected:
  void onStart() override;
  void onDisable() override;
};
