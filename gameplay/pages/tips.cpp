/*
 * Keeps the hint swinging and watches for the first moving touch while the start page is open.
 * OnOpen and OnClose only set flags; onUpdate reads them each frame and either starts the run or
 * grants a heart and resumes it. isRevive and isNewPlyer come from outside, the latter from
 * StartInit::NewPlayerRemake.
 */
#include "gameplay/pages/tips.h"

#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/Role.h"

void tips::onCreate() { AddEvent(); }
void tips::onDestroy() { RemoveEvent(); }

void tips::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenInit, EventListener(this, &tips::OnOpen));
  EventCenter::AddListener(EventEnum::CloseInit, EventListener(this, &tips::OnClose));
}

void tips::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenInit, EventListener(this, &tips::OnOpen));
  EventCenter::RemoveListener(EventEnum::CloseInit, EventListener(this, &tips::OnClose));
}

void tips::onStart() { Tips(kSwing); }

void tips::Tips(float offsetX) {
  if (!swinger) return;
  const glm::vec2 at = swinger->anchoredPosition();
  // Two yoyo loops go out and back, so the hint is at its base when the next call reads the
  // position. From 0 it goes to 80, back to 0, to -80 and back, with 0.5 s for each leg.
  engine::tween::anchorPosX(*swinger, at.x + offsetX, 0.5f)
      .loops(2, engine::LoopMode::Yoyo)
      .whenCompleted([this, offsetX] { Tips(-offsetX); });
}

void tips::OnOpen(const EventPayload&) {
  // Drags count only once the scene has opened the start page.
  NoSpineAnim = true;
  if (tipText) {
    tipText->object().setActive(isNewPlyer);
  }
  isClose = false;
}

void tips::OnClose(const EventPayload&) { isClose = true; }

void tips::onUpdate() {
  if (isClose || !NoSpineAnim) return;
  const GameUIManager* views = GameUIManager::Instance();
  if (world().time().timeScale() == 0 || (views && views->IsOpen(GameUIManager::Pause))) return;
  const auto* input = world().service<engine::input::Input>();
  if (!input || input->touchCount() == 0) return;
  // Only touch 0 counts, and only while it moves; a tap or a resting finger starts nothing.
  if (input->touch(0).phase != engine::input::TouchPhase::Moved) return;
  // Closing the page must lead to OnClose, since isClose is what stops the next moving touch from
  // entering a branch again.
  if (isRevive) {
    isRevive = false;
    resumeWithOneHeart();
  } else if (isNewPlyer) {
    resumeWithOneHeart();
  } else if (Role* car = Role::Instance()) {
    car->PlayerS();
    if (GameUIManager* views = GameUIManager::Instance()) views->CloseStartInit();
  }
}

// The heart is counted and announced before the car resumes, so the run does not restart on the
// old total; the pages are switched last.
void tips::resumeWithOneHeart() {
  // The grant is counted here, so it holds even when no heart row listens.
  if (PlayerCenter* player = PlayerCenter::Instance()) player->hp += 1;
  EventCenter::Dispatch(EventEnum::HPUI, 1);
  if (Role* car = Role::Instance()) car->ResumeRun(Role::ResumeKind::Revive);
  if (GameUIManager* views = GameUIManager::Instance()) {
    views->CloseTOP();
    views->CloseStartInit();
    views->OpenGameUI();
  }
}
