/*
 * Sets the hall up in one pass when the scene starts, then stays reachable through Instance().
 * onStart puts the shared engine settings right first, then raises the popup and the day mark, and
 * only then starts the pages and the showroom.
 */
#include "frontend/HallCNManager.h"

#include "core/ConfigCenter.h"
#include "core/SavedPrefs.h"
#include "core/TimeDataMath.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "frontend/RoleHall.h"
#include "frontend/UIMain.h"
#include "platform/QuenorSdk.h"
#include "platform/WXJiangli.h"

#include <cmath>

void HallCNManager::UpdataAnim() {
  for (engine::Animator* arrows : {jt1.get(), jt2.get()}) {
    if (arrows) arrows->setTrigger(JT);
  }
}

void HallCNManager::onStart() {
  engine::Time& time = world().time();
  // Only a scale within 0.001 of zero is put back to 1; a slowed value such as 0.5 stays.
  if (std::abs(time.timeScale()) < 0.001f) time.setTimeScale(1.0f);
  if (auto* input = world().service<engine::input::Input>()) input->setMultiTouchEnabled(false);
  Quenor::QuenorSdk::HideBanner();

  const bool torating = core::SavedPrefs::of(world()).getBool("torating", false);
  if (Vantor::WXJiangli* popup = wxJiangli.get(); popup && ShowsRatePopup(torating, ConfigCenter::Instance()->Play_num())) {
    engine::Transform& t = popup->object().transform();
    // Shrunk to nothing before it is activated, so the popup does not flash at full size before it
    // grows.
    t.setLocalScale(glm::vec3(0.0f));
    popup->object().setActive(true);
    engine::tween::scale(t, 1.0f, kPopupSeconds);
  }
  if (TimeDataMath::SubDays() > 0) {
    if (engine::SceneObject* mark = ti.get()) mark->setActive(true);
  }
  if (UIMain* pages = uimain.get()) pages->StartInit();
  if (RoleHall* showroom = roleHall.get()) {
    // The showroom is initialised before it is given a state.
    showroom->StartInit();
    showroom->SetCarState(HallCarState::music);
  }
}
