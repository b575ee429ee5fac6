#pragma once
// The car shop's choosing: a tap on a card shows that car, offers USE (or the in-use mark for
// the car in use) and the hit-point difference to the car in use; USE takes the card tapped
// last into use, saves it and reports it. The card tapped last is decided at the tap, never
// when an enlarge tween ends, so USE cannot take another car than the one tapped.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class ChooseCarShop : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kEnlargeSeconds = 0.1f;
  static constexpr float kEnlarged = 1.05f;

  // Set by the scene: the USE button, the in-use mark and the hit-point readout.
  engine::Ref<engine::ui::Button> USE;
  engine::Ref<engine::SceneObject> isUse;
  engine::Ref<engine::ui::Text> hp, hpSub;
  engine::Ref<engine::SceneObject> hpaddimg, hpsubimg;

  engine::Ref<engine::SceneObject> oldScalar;  // the card shown enlarged
  engine::Ref<engine::SceneObject> middleT;    // the card chosen last
  int oldIdx = -1;

  // "" for no difference, "-1", "+2".
  [[nodiscard]] static std::string HpDiffText(int difference);

  void AddEvent() override;
  void RemoveEvent() override;
  void StartInit();
  void ChildChoose(int index);
  void UseFaceToPlayerCenter();
  void OpenBtn(bool use, bool inUse);
  void OnYincJM(const EventPayload& obj);

 protected:
  void onCreate() override { AddEvent(); }
  void onEnable() override;
  void onDisable() override { ShowArrows(0); }
  void onDestroy() override { RemoveEvent(); }

 private:
  void ShowArrows(int difference);
  void OfferUse();
  // Waits a frame at a time until the grid has its cards, then chooses the car in use.
  engine::Routine ChooseWhenBuilt();

  engine::Tween enlarge_;
};
