/*
 * Slides the start page's groups in and out on the OpenInit and CloseInit events and wires its
 * three buttons. onStart opens the page by itself when the song carries no level text; otherwise
 * the page waits for OpenInit. Each opening picks the normal or the revive form from isRevive in
 * ttt, and the revive form is passed back to that component through isNewPlyer. The extra-hearts
 * press changes the shared PlayerCenter first and only then animates.
 */
#include "gameplay/pages/StartInit.h"

#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/pages/PageAnalytics.h"
#include "gameplay/pages/tips.h"

#include <algorithm>
#include <cctype>

void StartInit::onCreate() { AddEvent(); }
void StartInit::onDestroy() { RemoveEvent(); }

void StartInit::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenInit, EventListener(this, &StartInit::OpenAnim));
  EventCenter::AddListener(EventEnum::CloseInit, EventListener(this, &StartInit::CloseAnim));
}

void StartInit::RemoveEvent() {
  // Removal builds the same object and method pairs afresh, so this list must stay in step with
  // AddEvent.
  EventCenter::RemoveListener(EventEnum::OpenInit, EventListener(this, &StartInit::OpenAnim));
  EventCenter::RemoveListener(EventEnum::CloseInit, EventListener(this, &StartInit::CloseAnim));
}

void StartInit::onStart() {
  ConfigCenter* config = ConfigCenter::Instance();
  if (config && config->IsNewPlayer()) hideSideGroups();
  const GameUIManager* views = GameUIManager::Instance();
  if (lrSpeed && views && !views->goups[GameUIManager::Steering]) {
    // Without a steering page the button would close the start page onto nothing.
    engine::log::info("pages", "no steering page in this scene; the steering button stays hidden");
    lrSpeed->object().setActive(false);
  }
  if (addHP) addHP->onClick.addListener(*this, [this] { AD_Add_Hp(); });
  if (lrSpeed) lrSpeed->onClick.addListener(*this, [this] { OnLRSpeed(); });
  if (rolePage) rolePage->onClick.addListener(*this, [this] { OnRolePage(); });
  const MusicCenter* music = MusicCenter::Instance();
  const std::string level = music && music->musicItem ? music->musicItem->ex_level : std::string();
  // std::all_of is true for an empty range, so a missing music centre or song opens the page just
  // as a blank level does. The direct call reaches this object alone; tips::OnOpen still waits for
  // the event. The unsigned char parameter keeps std::isspace defined for bytes above 127.
  if (std::all_of(level.begin(), level.end(), [](unsigned char c) { return std::isspace(c) != 0; })) OpenAnim();
}

// Nothing in this class switches the groups back on; OpenAnim only moves them, so a hidden group
// stays unseen while it slides.
void StartInit::hideSideGroups() {
  if (adhpp) adhpp->object().setActive(false);
  if (lrvi) lrvi->object().setActive(false);
}

void StartInit::OpenAnim(const EventPayload&) {
  if (lrvi) engine::tween::anchorPosX(*lrvi, lrvinei, 0.2f);
  if (tipss) engine::tween::scale(tipss->transform(), 1.0f, 0.2f);
  // isRevive is only read here; the first drag in tips::onUpdate clears it.
  if (ttt && ttt->isRevive) {
    NewPlayerRemake();
  } else if (adhpp) {
    engine::tween::anchorPosX(*adhpp, hpnei, 0.2f);
  }
}

void StartInit::CloseAnim(const EventPayload&) {
  if (tipss) engine::tween::scale(tipss->transform(), 0.0f, 0.2f);
  if (lrvi) {
    lrvi->setAnchoredPosition(lrvi->anchoredPosition() - glm::vec2(60, 0));
    // The callback runs after the 0.2 s tween, so it tests its own reference instead of counting
    // on the group still being there.
    engine::Ref<engine::ui::RectTransform> side = lrvi;
    engine::tween::anchorPosX(*lrvi, lrviwai, 0.2f).whenCompleted([side] {
      if (side) engine::tween::anchorPosX(*side, lrvinei, 0.05f);
    });
  }
  if (adhpp) engine::tween::anchorPosX(*adhpp, hpwai, 0.2f);
}

void StartInit::NewPlayerRemake() {
  hideSideGroups();
  if (tipsParent) tipsParent->setAnchoredPosition({0, 60});
  // With this flag tips::OnOpen shows its text and a drag resumes the run with one heart. The text
  // follows the flag's value at the moment tips::OnOpen runs.
  if (ttt) ttt->isNewPlyer = true;
}

void StartInit::AD_Add_Hp() {
  pages::UeButton(Vantor::EnumDotData::视频获得生命, Vantor::EnumDotData::关卡);
  pages::GamePlayAction(Vantor::EnumDotData::life_add2_click);
  if (hppar) hppar->setActive(true);
  // The grant is counted here, so it holds even when no heart row listens.
  PlayerCenter* player = PlayerCenter::Instance();
  // The total changes before HPUI goes out, so a listener that reads it sees the new value: 1
  // heart becomes 3, and the event carries the 2 that were added.
  if (player) player->hp += kExtraHearts;
  EventCenter::Dispatch(EventEnum::HPUI, kExtraHearts);
  if (hppar) hppar->transform().setLocalScale(glm::vec3(1));
  if (hpAddAnim && hppar) {
    hpAddAnim->object().setActive(true);
    const auto* rowRect = hppar->getComponent<engine::ui::RectTransform>();
    const auto* input = world().service<engine::input::Input>();
    const glm::vec2 screen = input ? glm::vec2(input->windowSize()) : glm::vec2(540, 960);
    // The target height follows the window's shape: at the fallback size of 540 by 960 it is 320 *
    // 960 / 540, about 569 units above the row's own position.
    const glm::vec2 to = (rowRect ? rowRect->anchoredPosition() : glm::vec2(0)) + glm::vec2(0, 320 * screen.y / screen.x);
    engine::tween::anchorPos(*hpAddAnim, to, 0.15f).whenCompleted([this] {
      if (hpAddAnim) hpAddAnim->object().setActive(false);
      // The row stays at full scale for the 0.15 s flight and 0.1 s more, then shrinks to zero.
      // Without hpAddAnim this step is not reached and the row stays visible.
      invoke("HideHearts", 0.1, [this] {
        if (hppar) hppar->transform().setLocalScale(glm::vec3(0));
      }, engine::InvokeOnDisable::Cancel);
    });
  }
  if (addHP) {
    addHP->setInteractable(false);  // one grant a scene
    engine::Ref<engine::SceneObject> button = &addHP->object();
    engine::tween::scale(button->transform(), 0.0f, 0.2f).whenCompleted([button] {
      if (button) button->setActive(false);
    });
  }
  if (player) player->isadhp = true;
}

void StartInit::OnLRSpeed() {
  if (GameUIManager* views = GameUIManager::Instance()) {
    views->OpenLR();
    views->CloseStartInit();
  }
  pages::GamePlayAction(Vantor::EnumDotData::install_click);
}

// Unlike OnLRSpeed this reports no analytics action, and without a GameUIManager the press does
// nothing.
void StartInit::OnRolePage() {
  if (GameUIManager* views = GameUIManager::Instance()) {
    views->OpenRolePage();
    views->CloseStartInit();
  }
}
