#pragma once
// A light that breathes: its canvas group's alpha rises at flashSpeed per second up to
// maxAlpha, then falls to below minAlpha, and again, for as long as the object lives.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class CanvasGroup;
}

class LightFlash : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::CanvasGroup> moonCanvasGroup;  // its own, from the first frame
  float flashSpeed = 0.5f;
  bool isOn = true;
  float maxAlpha = 1.0f;
  float minAlpha = 0.05f;

 protected:
  void onStart() override;
  void onUpdate() override;
};
