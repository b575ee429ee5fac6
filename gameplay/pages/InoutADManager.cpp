#include "gameplay/pages/InoutADManager.h"

#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/Role.h"
#include "gameplay/pages/GameUI.h"
#include "platform/QuenorSdk.h"

namespace {

constexpr std::string_view kPlacement = "inout";

// Runs `action` after the ad delay on the unscaled clock (the run may stand still), bound to
// `owner` so it never runs after the owner is gone.
void later(engine::Behaviour& owner, std::function<void()> action) {
  owner.world().tweens().delayedCall(InoutADManager::kAdDelay, std::move(action), true, owner);
}

}  // namespace

void InoutADManager::Init() {
  Quenor::QuenorSdk::SetInOutCallback([this](const std::string& arg) { OnInOutGame(arg); });
  LastView = ViewCode::Null;
}

void InoutADManager::OnInOutGame(const std::string&) {
  LastView = ViewCode::Null;
  GameUIManager* views = GameUIManager::Instance();
  if (!views) {
    if (Quenor::QuenorSdk* sdk = Quenor::QuenorSdk::Instance()) {
      later(*sdk, [] { Quenor::QuenorSdk::ShowNativeAd(std::string(kPlacement), {}); });
    }
    return;
  }
  LastView = views->currentOpenView;
  engine::log::error("inout", "app return over {}", ViewCodeName(LastView));
  if (LastView != ViewCode::PauseUI) {
    GameScriptNodeManager* nodes = GameScriptNodeManager::Instance();
    if (nodes && nodes->gameUI) nodes->gameUI->OnPauseGame();
  }
  later(*views, [this] { Quenor::QuenorSdk::ShowNativeAd(std::string(kPlacement), [this] { OnClosePause(); }); });
}

void InoutADManager::OnClosePause() {
  engine::log::error("inout", "关闭切出广告{}", ViewCodeName(LastView));
  GameUIManager* views = GameUIManager::Instance();
  if (!views) {
    // "Game" is gone: nothing to bring back.
    if (Quenor::QuenorSdk* sdk = Quenor::QuenorSdk::Instance()) sdk->world().time().setTimeScale(1);
    LastView = ViewCode::Null;
    return;
  }
  const ViewCode last = LastView;
  LastView = ViewCode::Null;
  // Time runs again only where a view is brought back; under the pause page the run stays paused.
  if (last != ViewCode::PauseUI && last != ViewCode::Null) views->world().time().setTimeScale(1);
  later(*views, [this, last] {
    GameUIManager* v = GameUIManager::Instance();
    Role* car = Role::Instance();
    if (v) {
      switch (last) {
        case ViewCode::ReviveUI:
          v->ClosePause();
          v->currentOpenView = ViewCode::ReviveUI;
          if (car) car->ResumeRun(Role::ResumeKind::Clock);
          break;
        case ViewCode::GameUI:
          if (car) car->ResumeRun(Role::ResumeKind::Unpause);
          v->ClosePause();
          v->OpenGameUI();
          break;
        case ViewCode::StartUI:
          if (car) car->ResumeRun(Role::ResumeKind::Clock);
          v->ClosePause();
          v->OpenStartInit();
          v->OpenTOP();
          break;
        case ViewCode::PauseUI:
        case ViewCode::Null:
          break;
      }
    }
  });
}
