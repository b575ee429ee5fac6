#pragma once
// Base of every scene's root component. The four scene hooks replace the engine callbacks so a
// root overrides exactly the hooks it needs; an override replaces the default without calling it.
//   creation: Instance() becomes this root;
//   start:    clears PlayerCenter's ad-bonus flag unless this is the "Game" scene;
//   frame, destruction: nothing.
// Instance() names the root of the scene created last (the loading watchdog stops its routines).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Vantor {

class SceneState : public engine::Behaviour {
 public:
  [[nodiscard]] static SceneState* Instance() { return instance.get(); }
  [[nodiscard]] const std::string& SceneName() const { return sceneName; }

 protected:
  explicit SceneState(std::string name = {}) : sceneName(std::move(name)) {}

  virtual void OnSceneCreate();
  virtual void OnSceneStart();
  virtual void OnSceneUpdate() {}
  virtual void OnSceneDestroy() {}

  void onCreate() final { OnSceneCreate(); }
  void onStart() final { OnSceneStart(); }
  void onUpdate() final { OnSceneUpdate(); }
  void onDestroy() final { OnSceneDestroy(); }

  std::string sceneName;

 private:
  static inline engine::Ref<SceneState> instance;
};

}  // namespace Vantor
