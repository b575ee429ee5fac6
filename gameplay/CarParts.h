#pragma once
// The small behaviours that animate the car: the lean while steering, the jump arc, the finish
// spin, the wheels, the sideways camera follower and the jump-step marker, plus the names of
// the character animations.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec3.hpp>

#include <array>
#include <string_view>

class PointerHandleEvent;

// Leans the car body towards LeanAngle while the car moves; the angle springs back to 0.
class CarLean : public engine::Behaviour {
 public:
  static constexpr float ANGLE_MAX = 15;
  float LeanAngle = 0;
  float LerpSpeed = 20;
  float BackSpeed = 50;  // degrees per second
  bool IsOn = true;
  bool IsActiveRoll = true;

  void ModifyAngle(float m);
  void SetAngle(float angle);
  void SwitchOff() { IsOn = false; }

 protected:
  void onUpdate() override;
};

// The jump arc of the car model: height and rolls by curves over the jump time.
class CarJumpAnim : public engine::Behaviour {
 public:
  [[nodiscard]] static CarJumpAnim* Instance() { return instance.get(); }

  engine::AnimationCurve y_curve;
  engine::AnimationCurve rotate_curve360;
  engine::AnimationCurve car_forward_rotate_curve;
  float jumpStepY = 1.7f;
  float TweenrTime = 0.75f;
  float time_count = 1000;  // idle until ReStart
  bool animComplete = true;
  float user_rotate_sensitive = 0;
  engine::Ref<engine::SceneObject> jump_car;
  glm::vec3 jump_car_base{0.0f};
  engine::Ref<engine::SceneObject> camera_t;  // shaken when the car lands

  // The car model to move (its current local position is the base).
  void RegisterCar(engine::SceneObject& car);
  // Starts a jump rolling to `side` (-1 left, 0 none, 1 right).
  void ReStart(int side);
  [[nodiscard]] bool IsJumping() const { return time_count <= TweenrTime; }

  // The default arcs: up and down once, one full roll, a nose-up tilt.
  static engine::AnimationCurve DefaultYCurve();

 protected:
  void onCreate() override;
  void onDestroy() override;
  void onUpdate() override;

 private:
  static inline engine::Ref<CarJumpAnim> instance;
};

// The finish spin: a turn of 285..374 whole degrees about the body's up axis over 1 s.
class CarFinishAnim : public engine::Behaviour {
 public:
  void OnFinishAnim();
  [[nodiscard]] int lastTurn() const { return lastTurn_; }

 private:
  int lastTurn_ = 0;
};

// Spins four wheels once the run starts.
class HasWheelCar : public engine::Behaviour, public IAREvent {
 public:
  std::array<engine::Ref<engine::SceneObject>, 4> wheels;
  bool canRotate = false;

  void OpenCanRotate() { canRotate = true; }
  void CloseCanRotate() { canRotate = false; }
  void AddEvent() override;
  void RemoveEvent() override;
  void onOpenWheel(const EventPayload&) { OpenCanRotate(); }

 protected:
  void onCreate() override { AddEvent(); }
  void onDestroy() override { RemoveEvent(); }
  void onUpdate() override;
};

// Follows the local x of `role` smoothly; y and z stay.
class FollowCamera : public engine::Behaviour {
 public:
  static constexpr float LEFT_X = -1;
  static constexpr float RIGHT_X = 1;
  static constexpr float LEFT_Z = -0.5f;
  static constexpr float RIGHT_Z = -0.5f;
  float LerpSpeed = 2;
  engine::Ref<engine::SceneObject> role;

 protected:
  void onLateUpdate() override;
};

// Marker on the jump-step objects; takes the car's touch area on its first frame.
class JumpStep : public engine::Behaviour {
 public:
  engine::Ref<PointerHandleEvent> event_handle;
  float mousex = 0;
  glm::vec3 pos_now{0.0f};

 protected:
  void onStart() override;
};

struct AnimState {
  static constexpr std::string_view StateNumKey = "StateNum";
  static constexpr std::string_view BlendTreeKey = "Blend";
  static constexpr int Dance = 0;
  static constexpr int Run = 1;
  static constexpr int GetInCar = 2;
  static constexpr int GetOutCar = 3;
  static constexpr int Driving = 11;
};
