#pragma once
// A test button for the screen shake: copies its settings into the shake and starts it over.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

class ScreeVibration;

class SVtest : public engine::Behaviour {
 public:
  engine::Ref<ScreeVibration> sv;
  glm::vec3 JIAODU{0.05f, 0.05f, 0.0f};  // angle shake
  float ZHOUQI = 0.1f;                    // cycle time
  int CISHU = 0;                          // cycles
  bool FUDU = true;                       // fixed amplitude
  bool shuangxiang = true;                // both directions
  bool zidong = false;                    // disable when done

  void BtnCB();
};
