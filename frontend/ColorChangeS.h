#pragma once
// A text whose colour wanders along a gradient: each frame it shows Color at |cos(game time)|,
// so it sweeps from the gradient's end to its start and back every π seconds.
#include "engine/anim/Gradient.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

class ColorChangeS : public engine::Behaviour {
 public:
  engine::Gradient Color;
  engine::Ref<engine::ui::Text> Image;  // its own text, from the first frame

 protected:
  void onStart() override;
  void onUpdate() override;
};
