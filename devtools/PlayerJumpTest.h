#pragma once
// The car of the jump test scene. The player drags it sideways (ten units across the screen's
// width, within -5 … 5); on entering a trigger tagged "TestJump" it jumps for `TweenrTime`
// seconds along its curves (sideways by `moveX`, up to its height plus `jumpStepY`, and, over a
// ramp named "JumpRotate", a roll and a pitch), then lands with a camera shake. The camera keeps
// its distance in z from the car's parent.
//
// A jump is one entry of `timeAction`, called every frame with the frame time and a `Com` that
// ends it; the scene gives the curves, the camera and the ramps.
#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

class PlayerJumpTest : public engine::Behaviour {
 public:
  using Com = std::function<void()>;
  // What every timed action is called with: the frame time and the way to finish.
  struct Args {
    float deltaTime = 0;
    Com done;
  };
  using Action = std::function<void(const Args&)>;

  engine::Ref<engine::SceneObject> camera_t;
  float moveX = -1.5f;
  bool model = false;
  float jumpStepY = 1.7f;
  engine::AnimationCurve y_curve;
  engine::AnimationCurve rotate_curve360;
  engine::AnimationCurve car_forward_rotate_curve;
  engine::AnimationCurve car_x_move_curve;
  int action = 0;  // id of the jump's entry in timeAction; 0: none
  float speedx = 10;
  bool isDrag = false;
  float time_count = 10;
  float TweenrTime = 0.75f;
  glm::vec3 pos_now{0.0f};
  glm::vec3 pos_end{0.0f};
  std::vector<std::pair<int, Action>> timeAction;
  float mousex = 0;
  float target = 0;
  float off_z = 0;

  void OnJumpComplete();
  void OnRemote();
  void CarAnim(const Args& data);
  void UserDrag();
  void OnDropCar() {}

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onLateUpdate() override;
  void onTriggerEnter(const engine::Contact& other) override;

 private:
  [[nodiscard]] float parentZ() const;
  int nextActionId_ = 0;
};
