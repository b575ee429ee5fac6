#pragma once
// A bonus readout that stays put: whenever it is enabled it shows the hit points (base plus the
// car in use) and the score and coin bonuses as plain numbers.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

class HallShopBuffPar : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> scoreBuff, hp, coinBuff;

 protected:
  void onEnable() override;
};
