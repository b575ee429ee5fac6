#pragma once
// What both rate popups share: their close (the first child shrinks away in 0.15 s, then the
// popup goes) and the one rating per opening.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Button;
}

namespace Vantor {

class RatePopup : public engine::Behaviour {
 public:
  static constexpr float kCloseSeconds = 0.15f;

  void OnClose();

 protected:
  // Hands the review service `paid` for this opening; a second tap in the same opening does
  // nothing.
  void Rate(void (*paid)(RatePopup&));
  void onEnable() override { rated_ = false; }

 private:
  bool rated_ = false;
};

}  // namespace Vantor
