/*
 * Runs the page offered after a death, which either revives the run or gives it up as a loss.
 * Opening resets the scales, pops the parts in, reports the view and pauses the audio.
 * ResumeNowGame grants hearts, wakes the car and swaps back to the HUD, while OnBack stores the
 * result and loads the result scene after a delay. The tweens and that delay use the unscaled
 * clock; backShow_ keeps the back button's delayed tween so that it can be stopped.
 */
#include "gameplay/pages/Remake.h"

#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "core/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/Role.h"
#include "gameplay/pages/PageAnalytics.h"

using Vantor::DiVudAdedure;

namespace {

// Scales `obj` to `to` in 0.2 s on the unscaled clock (the page works while the run stands).
void pop(const engine::Ref<engine::SceneObject>& obj, float to, float delay = 0) {
  if (obj) engine::tween::scale(obj->transform(), to, 0.2f).delay(delay).unscaled();
}

void setScale(const engine::Ref<engine::SceneObject>& obj, float s) {
  if (obj) obj->transform().setLocalScale(glm::vec3(s));
}

}  // namespace

void Remake::onCreate() { AddEvent(); }
void Remake::onDestroy() { RemoveEvent(); }

void Remake::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenRemake, EventListener(this, &Remake::OnOpen));
  EventCenter::AddListener(EventEnum::CloseRemake, EventListener(this, &Remake::OnClose));
}

void Remake::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenRemake, EventListener(this, &Remake::OnOpen));
  EventCenter::RemoveListener(EventEnum::CloseRemake, EventListener(this, &Remake::OnClose));
}

void Remake::onStart() {
  if (adunlock) adunlock->onClick.addListener(*this, [this] { OnVideoRemake(); });
  if (back) back->onClick.addListener(*this, [this] { OnBack(); });
}

void Remake::OnOpen(const EventPayload&) {
  if (tipss) engine::tween::anchorPosY(*tipss, tipnei, 0.2f).unscaled();
  pop(adss, 1);
  setScale(Protect, 0);
  setScale(ReviveTip, 0);
  // A delayed show left from an earlier opening would bring the back button up too soon.
  backShow_.kill();
  setScale(backs, 0);
  ConfigCenter* config = ConfigCenter::Instance();
  // A play count of 0 or 1 leaves backs at scale 0, the value set above; from 2 on, or without a
  // config, it grows in after kBackDelay.
  if (config && config->Play_num() < 2) {
    // Early players can only leave by reviving.
    pop(ReviveTip, 1);
    pop(Protect, 1);
  } else {
    pop(Protect, 1);
    if (backs) backShow_ = engine::tween::scale(backs->transform(), 1.0f, 0.2f).delay(kBackDelay).unscaled();
  }
  pop(circles, 1);
  if (circle) circle->setFillAmount(1);
  if (DiVudAdedure* dot = DiVudAdedure::Instance()) {
    if (dot->DotT() == Vantor::DotType::pormel) {
      dot->DotEvent(Vantor::EnumDotEvent::ue, Vantor::EnumDotItem::view_show, Vantor::EnumDotData::复活);
    } else if (dot->DotT() == Vantor::DotType::shushu) {
      dot->DoEventMultiple(Vantor::EnumDotEvent::revive, {Vantor::EnumDotItem::action, Vantor::EnumDotData::view_show,
                                                          Vantor::EnumDotItem::music_name, pages::SongName()});
    }
  }
  if (GameUIManager* views = GameUIManager::Instance()) views->CloseGameUI();
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioPause();
}

void Remake::OnClose(const EventPayload&) {
  if (tipss) engine::tween::anchorPosY(*tipss, tipwai, 0.2f).unscaled();
  // Has to go before the shrink below: a show still waiting out its delay would otherwise start
  // later and bring the button back on a closed page.
  backShow_.kill();
  pop(adss, 0);
  pop(backs, 0);
  pop(circles, 0);
  pop(Protect, 0);
  pop(ReviveTip, 0);
}

void Remake::OnVideoRemake() { ResumeNowGame(); }

void Remake::ResumeNowGame() {
  PlayerCenter* player = PlayerCenter::Instance();
  // Without a player record the grant is one heart.
  const int hearts = player ? player->addHP : 1;
  // The grant is counted here, so it holds even when no heart row listens.
  if (player) player->hp += hearts;
  // Sent after the count is raised, because HPPar copies PlayerCenter's hp on a positive change:
  // from 0 with an addHP of 2 it reads 2 and adds two hearts.
  EventCenter::Dispatch(EventEnum::HPUI, hearts);
  if (Role* car = Role::Instance()) car->ResumeRun(Role::ResumeKind::Revive);
  if (GameUIManager* views = GameUIManager::Instance()) {
    views->CloseRemake();
    views->OpenGameUI();
  }
}

void Remake::OnBack() {
  // This call reports in the pormel scheme alone and the block below in shushu alone, so one press
  // gives at most one report.
  pages::UeButton(Vantor::EnumDotData::关闭, Vantor::EnumDotData::复活);
  if (DiVudAdedure* dot = DiVudAdedure::Instance(); dot && dot->DotT() == Vantor::DotType::shushu) {
    dot->DoEventMultiple(Vantor::EnumDotEvent::revive, {Vantor::EnumDotItem::action, Vantor::EnumDotData::cancel,
                                                        Vantor::EnumDotItem::music_name, pages::SongName()});
  }
  PlayerCenter* player = PlayerCenter::Instance();
  if (player) player->gameResult = Vantor::EnumDotData::lose;
  if (GameUIManager* views = GameUIManager::Instance()) views->CloseRemake();
  // Milliseconds, like the finish and the pause page's stop.
  if (player) {
    if (std::vector<Vantor::DotObject> times = pages::LostRunTimes(); !times.empty()) player->dataValues = std::move(times);
  }
  // The wait runs on the unscaled clock, so it ends even while the run's time is stopped.
  world().tweens().delayedCall(kResultDelay, [this] { world().loadScene("GameResult"); }, true, *this);
}
