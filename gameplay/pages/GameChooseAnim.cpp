/*
 * Turns the role page's open and close events into matching sets of 0.3 s tweens and sends three
 * back buttons to one exit. OnOpen and OnClose share playStrip, passing it mirrored targets and
 * start times; its sequence is kept in strip_ so the next call can replace it, while the tweens on
 * the other panels start on their own. A part that is not set is skipped.
 */
#include "gameplay/pages/GameChooseAnim.h"

#include "core/EventCenter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/pages/GameBuff.h"

void GameChooseAnim::onCreate() { AddEvent(); }
void GameChooseAnim::onDestroy() { RemoveEvent(); }

void GameChooseAnim::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenRolePage, EventListener(this, &GameChooseAnim::OnOpen));
  EventCenter::AddListener(EventEnum::CloseRolePage, EventListener(this, &GameChooseAnim::OnClose));
}

void GameChooseAnim::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenRolePage, EventListener(this, &GameChooseAnim::OnOpen));
  EventCenter::RemoveListener(EventEnum::CloseRolePage, EventListener(this, &GameChooseAnim::OnClose));
}

void GameChooseAnim::onStart() {
  for (const engine::Ref<engine::ui::Button>& button : {back, back1, back2}) {
    if (button) button->onClick.addListener(*this, [this] { OnBack(); });
  }
}

void GameChooseAnim::playStrip(float fill, float scale, float weaponAt, float clothAt) {
  engine::ui::Image* strip = Btns.get();
  if (!strip) return;
  // Without this, a close during the opening would leave two sequences writing the same fill and
  // scales.
  strip_.kill();
  engine::Sequence s = world().tweens().sequence(*this);
  s.append(engine::tween::fillAmount(*strip, fill, 0.3f));
  if (engine::SceneObject* weapon = strip->object().find("weapon")) {
    // insert places a tween at a time counted from the sequence's start, so it overlaps the fill:
    // on opening the weapon scales from 0.1 to 0.2 s and the cloth from 0.2 to 0.3 s, ending with
    // the fill. Closing swaps the two start times.
    s.insert(weaponAt, engine::tween::scale(weapon->transform(), scale, 0.1f));
  }
  if (engine::SceneObject* cloth = strip->object().find("Cloth")) {
    s.insert(clothAt, engine::tween::scale(cloth->transform(), scale, 0.1f));
  }
  strip_ = s;
}

void GameChooseAnim::OnOpen(const EventPayload&) {
  if (UserPar) engine::tween::anchorPosY(*UserPar, 0.0f, 0.3f);
  if (Pars) engine::tween::scaleX(Pars->transform(), 1.0f, 0.3f);
  playStrip(1, 1, 0.1f, 0.2f);
  if (buffs) engine::tween::anchorPosX(*buffs, nei, 0.3f);
}

void GameChooseAnim::OnClose(const EventPayload&) {
  if (UserPar) engine::tween::anchorPosY(*UserPar, -100.0f, 0.3f);
  if (Pars) engine::tween::scaleX(Pars->transform(), 0.0f, 0.3f);
  playStrip(0, 0, 0.2f, 0.1f);
  if (buffs) engine::tween::anchorPosX(*buffs, wai, 0.3f);
}

void GameChooseAnim::OnBack() {
  if (GameBuff* buff = GameBuff::Instance()) buff->CloseAll();
  if (GameUIManager* views = GameUIManager::Instance()) {
    views->CloseRolePage();
    views->OpenStartInit();
  }
}
