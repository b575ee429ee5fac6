/*
 * Shows and hides the pause page with unscaled tweens and leads out of the pause by one of two
 * buttons. Both handlers read InoutADManager's LastView to learn which view lay under the pause,
 * then reset it to Null so that a later pause is not taken for an app return. Resume wakes the car
 * and, unless the start or revive page lay beneath, brings the HUD back; stop either returns to
 * the hall or records a loss and loads the result scene.
 */
#include "gameplay/pages/PuaseUI.h"

#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/pages/InoutADManager.h"
#include "gameplay/Role.h"
#include "gameplay/pages/PageAnalytics.h"

void PuaseUI::onCreate() { AddEvent(); }
void PuaseUI::onDestroy() { RemoveEvent(); }

void PuaseUI::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenPause, EventListener(this, &PuaseUI::OnOpen));
  EventCenter::AddListener(EventEnum::ClosePause, EventListener(this, &PuaseUI::OnClose));
}

void PuaseUI::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenPause, EventListener(this, &PuaseUI::OnOpen));
  EventCenter::RemoveListener(EventEnum::ClosePause, EventListener(this, &PuaseUI::OnClose));
}

void PuaseUI::onStart() {
  ConfigCenter* config = ConfigCenter::Instance();
  // Checked once at start: a new player or a play count of 0 or 1 hides the button, and a missing
  // config leaves it as built.
  if (stop && config && (config->IsNewPlayer() || config->Play_num() <= 1)) stop->object().setActive(false);
  if (stop) stop->onClick.addListener(*this, [this] { OnStopGame(); });
  if (resume) resume->onClick.addListener(*this, [this] { OnResumeGame(); });
}

void PuaseUI::OnOpen(const EventPayload&) {
  isshow = true;
  // The run's clock stands still under this page.
  if (text) engine::tween::scale(text->transform(), 1.0f, 0.2f).unscaled();
  if (resumert) engine::tween::scale(resumert->transform(), 1.0f, 0.2f).unscaled();
}

void PuaseUI::OnClose(const EventPayload&) {
  isshow = false;
  if (text) engine::tween::scale(text->transform(), 0.0f, 0.2f).unscaled();
  if (resumert) engine::tween::scale(resumert->transform(), 0.0f, 0.2f).unscaled();
}

void PuaseUI::OnResumeGame() {
  InoutADManager& inout = InoutADManager::Instance();
  const ViewCode last = inout.LastView;
  GameUIManager* views = GameUIManager::Instance();
  if (last == ViewCode::StartUI || last == ViewCode::ReviveUI) {
    // The pause was put over the start or revive page by an app return: show that page again.
    engine::log::error("run", "pause resumed over {}", ViewCodeName(last));
    if (views) views->ClosePause();
    if (Role* car = Role::Instance()) car->ResumeRun(Role::ResumeKind::Clock);
    inout.LastView = ViewCode::Null;
    return;
  }
  if (Role* car = Role::Instance()) car->ResumeRun(Role::ResumeKind::Unpause);
  inout.LastView = ViewCode::Null;
  if (views) views->ClosePause();
  // The wait matches the 0.2 s shrink in OnClose, so the HUD comes in as the page finishes
  // closing.
  invoke(
      "OpenHud", kHudDelay,
      [] {
        if (GameUIManager* v = GameUIManager::Instance()) v->OpenGameUI();
      },
      engine::InvokeOnDisable::Cancel);
}

void PuaseUI::OnStopGame() {
  InoutADManager& inout = InoutADManager::Instance();
  // Has to be read before LastView is cleared on the next line.
  const bool notStarted = inout.LastView == ViewCode::StartUI;
  inout.LastView = ViewCode::Null;
  // The run's clock stands still under this page, and the scene loaded next needs it running.
  world().time().setTimeScale(1);
  if (notStarted) {
    world().loadScene("Hall");
    return;
  }
  if (PlayerCenter* player = PlayerCenter::Instance()) {
    player->gameResult = Vantor::EnumDotData::lose;
    // An empty list, as from a song source without a clip, leaves the earlier dataValues in place.
    if (std::vector<Vantor::DotObject> times = pages::LostRunTimes(); !times.empty()) player->dataValues = std::move(times);
  }
  world().loadScene(GameResultName);
}
