#pragma once
// One multiplier gate of the finish stretch. The first gate the car passes multiplies the
// run's coins (single precision, rounded half to even) and stops steering; the others pay
// nothing for the rest of the run.
#include "engine/scene/Behaviour.h"

class CoinAddBS : public engine::Behaviour {
 public:
  static inline bool isOk = false;
  float AddBuff = 1;

  // `coins` × `buff` rounded to the nearest integer, ties to even.
  [[nodiscard]] static int Multiply(int coins, float buff);

 protected:
  void onStart() override { isOk = true; }
  void onTriggerEnter(const engine::Contact& other) override;
};
