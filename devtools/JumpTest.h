#pragma once
// The jump test scene's mover: pushes `Cube` forward along z at `speed` and puts it back at the
// start once it is past halfway to `end` plus 50, or when its on-screen button is pressed.
// Starting over also returns Cube's first child (the car) to Cube's origin.
#include "engine/overlay/ImmediateGui.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <string>

class JumpTest : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> end;
  engine::Ref<engine::SceneObject> Cube;
  glm::vec3 pos_end{0.0f};
  std::string BtnText = "重新开始";
  engine::gui::Rect BtnRect{140, 400, 100, 100};
  float speed = 30;

  void ResetPos();

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onGui() override;
};
