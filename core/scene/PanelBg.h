#pragma once
// Scales a panel background laid out for the 1920-unit-high reference to the height of its
// grandparent's rectangle.
#include "engine/scene/Behaviour.h"

namespace Vantor {

class PanelBg : public engine::Behaviour {
 protected:
  void onCreate() override;
};

}  // namespace Vantor
