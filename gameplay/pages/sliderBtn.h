#pragma once
// The effects page of the run, reached from the steering page: two switches (hit effect,
// screen shake), each a button whose child "Slider" shows the saved setting, a button over to
// the steering page and one back to the start page. Child 0 of the page is the panel that
// slides up; child 1 is the side content shown while the page is open.
//
// A switch press flips and saves its setting at once, then walks its knob to the new end in
// 0.05 steps every 0.01 s; the switch takes no press until the knob is there.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <array>
#include <functional>
#include <string_view>

namespace engine::ui {
class Button;
class Slider;
}  // namespace engine::ui

class sliderBtn : public engine::Behaviour, public IAREvent {
 public:
  static constexpr std::string_view SLIDER = "Slider";
  static constexpr float kKnobStep = 0.05f;
  static constexpr float kKnobSeconds = 0.01f;
  enum Switch { HitEffect = 0, ScreenShake = 1 };

  std::array<engine::Ref<engine::ui::Button>, 2> objs;
  // Marks the steering page as opened from here (its isVi); set by the scene that builds it.
  std::function<void()> lroo;
  engine::Ref<engine::ui::Button> offOpen;
  engine::Ref<engine::ui::Button> comfirm;

  void OnOpen(const EventPayload& = {});
  void OnClose(const EventPayload& = {});
  void OpenOff();
  void OnHitEffect();
  void OnScreenVibration();
  void OnComfirm();

  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  [[nodiscard]] engine::ui::Slider* knob(Switch which) const;
  engine::Routine SliderValueChange(Switch which, bool isUp);
};
