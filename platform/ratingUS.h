#pragma once
// The settings page's rate popup: going to the store's review prompt marks the game rated.
#include "engine/scene/Ref.h"
#include "platform/RatePopup.h"

namespace Vantor {

class ratingUS : public RatePopup {
 public:
  engine::Ref<engine::ui::Button> RATE;
  engine::Ref<engine::ui::Button> close;

  void OnRate();

 protected:
  void onStart() override;
  void onEnable() override;
};

}  // namespace Vantor
