#pragma once
// The in-run view switcher: which of the main in-run views is open. The pages themselves come
// with the run's HUD.
#include "engine/scene/Behaviour.h"

enum class ViewCode { StartUI = 0, GameUI = 1, PauseUI = 2, ReviveUI = 3, Null = 4 };

class GameUIManager : public engine::Behaviour {
 public:
  ViewCode currentOpenView = ViewCode::Null;
};
