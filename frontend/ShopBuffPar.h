#pragma once
// The shop's bonus readout: hit points (base plus the car in use), score and coin bonuses in per
// cent. On the shop's opening it refreshes and slides in from 120 to the left of its rest place
// (only the first opening jumps there; later ones slide from where the closing left it), then
// pops its description; each DescAnim pops the description again. The closing slides it back out
// and shrinks the description away. The difference texts and arrows are the choosing's to set.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class ShopBuffPar : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kSlideSeconds = 0.15f;
  static constexpr float kSlideDistance = 120.0f;

  engine::Ref<engine::ui::Text> hp, hpSub, score, scoreSub, coin, coinSub;
  engine::Ref<engine::ui::RectTransform> rct;  // its own when unset
  engine::Ref<engine::SceneObject> desc;       // the description box
  bool isnew = false;                          // the rest place is recorded
  float xxx = 0.0f;                            // the rest anchored x
  engine::Ref<engine::SceneObject> hpaddimg, hpsubimg, scoreaddimg, scoresubimg, coinaddimg, coinsubimg;

  void OnOpen(const EventPayload& payload = {});
  void OnClose(const EventPayload& payload = {});
  void DescShow(const EventPayload& payload = {});
  void ShowAnim();
  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override { AddEvent(); }
  void onEnable() override { OnOpen(); }
  void onDestroy() override { RemoveEvent(); }

 private:
  engine::Tween slide_;
  engine::Tween pop_;
};
