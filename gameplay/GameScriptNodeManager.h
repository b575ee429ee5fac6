#pragma once
// The "Game" scene's hub through which the run's behaviours reach the HUD, the view switcher and
// the rest of the run. Instance() names the hub of the open "Game" scene, or nullptr.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class GameUI;
class GameUIManager;

class GameScriptNodeManager : public engine::Behaviour {
 public:
  [[nodiscard]] static GameScriptNodeManager* Instance() { return instance.get(); }

  engine::Ref<GameUIManager> gameUiManager;
  engine::Ref<GameUI> gameUI;

 protected:
  void onCreate() override { instance = this; }

 private:
  static inline engine::Ref<GameScriptNodeManager> instance;
};
