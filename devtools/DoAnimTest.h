#pragma once
// Shakes its own scale back and forth forever from its first frame (1 s swings, strength 0.15,
// vibrato 2, randomness 20, fading out).
#include "engine/scene/Behaviour.h"

class DoAnimTest : public engine::Behaviour {
 public:
  engine::Transform* trans = nullptr;

 protected:
  void onStart() override;
};
