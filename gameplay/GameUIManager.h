#pragma once
// The in-run view switcher over the eight pages of the "Game" canvas. Opening a page shows it
// and lets it take input; closing takes its input away at once and hides it 0.2 s later (on the
// run's clock, so a page closed during a pause stays drawn until time runs again). Each open and
// close is announced on the event bus, where the page behaviours hear it and animate
// themselves. currentOpenView remembers the last opened of the four main views.
#include "core/EventEnum.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <array>
#include <optional>

namespace engine::ui {
class CanvasGroup;
}

enum class ViewCode { StartUI = 0, GameUI = 1, PauseUI = 2, ReviveUI = 3, Null = 4 };

[[nodiscard]] const char* ViewCodeName(ViewCode view);

class GameUIManager : public engine::Behaviour {
 public:
  // Indices into goups.
  enum Page { Top = 0, Start = 1, Revive = 2, Hud = 3, RolePage = 4, Steering = 5, Effects = 6, Pause = 7 };
  static constexpr int kPageCount = 8;
  static constexpr float kHideDelay = 0.2f;

  [[nodiscard]] static GameUIManager* Instance() { return instance.get(); }

  ViewCode currentOpenView = ViewCode::StartUI;
  std::array<engine::Ref<engine::ui::CanvasGroup>, kPageCount> goups;

  // Opened and not closed since.
  [[nodiscard]] bool IsOpen(Page page) const { return open_[page]; }

  void OpenTOP();
  void CloseTOP();
  void OpenStartInit();
  void CloseStartInit();
  void OpenRemake();
  void CloseRemake();
  void OpenGameUI();
  void CloseGameUI();
  void OpenRolePage();
  void CloseRolePage();
  void OpenLR();
  void CloseLR();
  void OpenVib();
  void CloseVib();
  void OpenPause();
  void ClosePause();

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void open(Page page, std::optional<ViewCode> view, std::optional<EventEnum> opened);
  void close(Page page, EventEnum closed);

  std::array<engine::Tween, kPageCount> hideTimers_;
  std::array<bool, kPageCount> open_{};
  static inline engine::Ref<GameUIManager> instance;
};
