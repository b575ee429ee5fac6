#pragma once
// The start page: the swipe hint group, the extra-hearts button (two hearts, once a scene) on
// the right, and on the left the steering button (to the steering page) with the role-page
// button. After a death before the first scored run it opens in its revive form: the hint
// alone, moved up, with the "try again" text.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class tips;
namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

class StartInit : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float lrvinei = 24.9f;  // steering group shown
  static constexpr float lrviwai = -46.8f; // and hidden
  static constexpr float hpnei = -45.2f;   // extra-hearts group shown
  static constexpr float hpwai = 32.0f;    // and hidden
  static constexpr int kExtraHearts = 2;

  engine::Ref<engine::ui::Button> lrSpeed;
  engine::Ref<engine::ui::Button> rolePage;
  engine::Ref<engine::ui::Button> addHP;
  engine::Ref<engine::ui::RectTransform> lrvi;
  engine::Ref<engine::ui::RectTransform> adhpp;
  engine::Ref<engine::ui::RectTransform> tipss;
  engine::Ref<engine::ui::RectTransform> tipsParent;  // moved up in the revive form
  engine::Ref<engine::SceneObject> hppar;
  engine::Ref<engine::ui::RectTransform> hpAddAnim;
  engine::Ref<tips> ttt;

  void OpenAnim(const EventPayload& = {});
  void CloseAnim(const EventPayload& = {});
  void AD_Add_Hp();
  void OnLRSpeed();
  void OnRolePage();
  void NewPlayerRemake();

  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void hideSideGroups();
};
