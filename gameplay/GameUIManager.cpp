/*
 * Runs the opening and closing of pages through one private pair, open and close, so the public
 * calls differ only in the page, the view to remember and the event to raise. Canvas group, open
 * flag and hide timer sit in arrays that share the page index. A page without a canvas group still
 * changes its flag and raises its event. The flag is set before the event goes out, so a listener
 * that asks IsOpen gets the new answer.
 */
#include "gameplay/GameUIManager.h"

#include "core/EventCenter.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

const char* ViewCodeName(ViewCode view) {
  switch (view) {
    case ViewCode::StartUI: return "StartUI";
    case ViewCode::GameUI: return "GameUI";
    case ViewCode::PauseUI: return "PauseUI";
    case ViewCode::ReviveUI: return "ReviveUI";
    case ViewCode::Null: return "Null";
  }
  // Reached only by a value outside the enumeration, since the switch covers each named view.
  return "Null";
}

void GameUIManager::onCreate() { instance = this; }

void GameUIManager::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void GameUIManager::open(Page page, std::optional<ViewCode> view, std::optional<EventEnum> opened) {
  // A page reopened before its hide timer ran must not go invisible while it takes input.
  hideTimers_[page].kill();
  open_[page] = true;
  if (engine::ui::CanvasGroup* group = goups[page].get()) {
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
  }
  // Pages opened without a view, such as the steering page, leave currentOpenView as it was.
  if (view) currentOpenView = *view;
  if (opened) EventCenter::Dispatch(*opened);
}

void GameUIManager::close(Page page, EventEnum closed) {
  open_[page] = false;
  engine::ui::CanvasGroup* group = goups[page].get();
  if (group) {
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  EventCenter::Dispatch(closed);
  if (!group) return;
  // A second close within the delay replaces the first timer, so the 0.2 s count from the latest
  // close.
  hideTimers_[page].kill();
  // The callback holds a Ref instead of the raw pointer because the group can be destroyed before
  // the delay ends.
  engine::Ref<engine::ui::CanvasGroup> hidden = group;
  hideTimers_[page] = world().tweens().delayedCall(
      kHideDelay,
      [hidden] {
        if (engine::ui::CanvasGroup* g = hidden.get()) g->alpha = 0;
      },
      false, *this);
}

void GameUIManager::OpenTOP() { open(Top, std::nullopt, std::nullopt); }
void GameUIManager::CloseTOP() { close(Top, EventEnum::CloseTop); }
void GameUIManager::OpenStartInit() { open(Start, ViewCode::StartUI, EventEnum::OpenInit); }
void GameUIManager::CloseStartInit() { close(Start, EventEnum::CloseInit); }
void GameUIManager::OpenRemake() { open(Revive, ViewCode::ReviveUI, EventEnum::OpenRemake); }
void GameUIManager::CloseRemake() { close(Revive, EventEnum::CloseRemake); }
void GameUIManager::OpenGameUI() { open(Hud, ViewCode::GameUI, EventEnum::OpenGameUI); }
void GameUIManager::CloseGameUI() { close(Hud, EventEnum::CloseGameUI); }
void GameUIManager::OpenRolePage() { open(RolePage, std::nullopt, EventEnum::OpenRolePage); }
void GameUIManager::CloseRolePage() { close(RolePage, EventEnum::CloseRolePage); }
void GameUIManager::OpenLR() { open(Steering, std::nullopt, EventEnum::OpenLR); }
void GameUIManager::CloseLR() { close(Steering, EventEnum::CloseLR); }
void GameUIManager::OpenVib() { open(Effects, std::nullopt, EventEnum::OpenVib); }
void GameUIManager::CloseVib() { close(Effects, EventEnum::CloseVib); }
void GameUIManager::OpenPause() { open(Pause, ViewCode::PauseUI, EventEnum::OpenPause); }
void GameUIManager::ClosePause() { close(Pause, EventEnum::ClosePause); }
