#pragma once
// The rate-for-coins popup the hall shows: going to the store's review prompt pays 200 coins
// and marks the game rated ("torating").
#include "engine/scene/Ref.h"
#include "platform/RatePopup.h"

namespace Vantor {

class WXJiangli : public RatePopup {
 public:
  static constexpr int kCoins = 200;

  engine::Ref<engine::ui::Button> close;
  bool isOKrate = false;  // not used
  engine::Ref<engine::ui::Button> toRate;

  void OnToRate();

 protected:
  void onStart() override;
  void onEnable() override;
};

}  // namespace Vantor
