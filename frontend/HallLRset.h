#pragma once
// The hall's steering-sensitivity dialog: the shared steering slider, read afresh each time the
// dialog opens; its confirm saves the offset and shrinks the dialog away.
#include "gameplay/SteeringSlider.h"

class HallLRset : public SteeringSlider {
 public:
  static constexpr float kCloseSeconds = 0.1f;

  void OnComfirm() override;

 protected:
  void onEnable() override;
  void onStart() override;
};
