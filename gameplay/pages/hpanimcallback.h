#pragma once
// Sits on each heart of the HUD's row: the end of the heart's loss clip calls CloseThis, which
// hides the heart.
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

class hpanimcallback : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  static constexpr std::string_view kCloseThis = "CloseThis";

  void CloseThis();
  void onAnimationEvent(const std::string& function, const std::string& argument) override;
};
