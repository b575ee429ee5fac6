/*
 * Drives the car's visible motion, each behaviour working on its own from frame to frame. Callers
 * set an angle that CarLean eases towards and lets decay; ReStart rewinds a timer that
 * CarJumpAnim's update runs through curves until landing; the finish spin is handed to a tween;
 * the wheels wait for the OpenWheel event. RegisterCar has to come before a jump, because without
 * a car only the timer and the landing shake run.
 */
#include "gameplay/CarParts.h"

#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "core/RandomSeeds.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/Role.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Brings an angle into -180..180 so that easing takes the short way: 350 becomes -10 and 190
// becomes -170. Unfolded, a yaw read as 350 would swing nearly a full turn to reach 0.
float fold180(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

}  // namespace

// --- CarLean ----------------------------------------------------------------------------------

void CarLean::ModifyAngle(float m) { LeanAngle = std::clamp(LeanAngle + m, -ANGLE_MAX, ANGLE_MAX); }

void CarLean::SetAngle(float angle) { LeanAngle = std::clamp(angle, -ANGLE_MAX, ANGLE_MAX); }

void CarLean::onUpdate() {
  const Role* role = Role::Instance();
  // While one of these conditions fails the lean is frozen: it is neither applied nor brought back
  // to 0.
  if (!IsActiveRoll || !IsOn || !role || !role->IsMoving()) return;
  const float dt = world().time().deltaTime();
  glm::vec3 euler = transform().localEulerAngles();
  const float yaw = fold180(euler.y);
  // Closes a share of the remaining angle: at LerpSpeed 20 a frame of 0.02 s covers 0.4 of it. The
  // clamp keeps frames longer than 0.05 s from overshooting.
  euler.y = yaw + (LeanAngle - yaw) * std::clamp(dt * LerpSpeed, 0.0f, 1.0f);
  transform().setLocalEulerAngles(euler);
  const float back = BackSpeed * dt;
  // The max and min stop at 0, so the angle can't cross over and swing back and forth; from 15
  // degrees the return takes 0.3 s.
  LeanAngle = LeanAngle > 0 ? std::max(0.0f, LeanAngle - back) : std::min(0.0f, LeanAngle + back);
}

// --- CarJumpAnim ------------------------------------------------------------------------------

engine::AnimationCurve CarJumpAnim::DefaultYCurve() {
  return engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
}

void CarJumpAnim::onCreate() {
  instance = this;
  if (y_curve.empty()) y_curve = DefaultYCurve();
  if (rotate_curve360.empty()) rotate_curve360 = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
  if (car_forward_rotate_curve.empty()) {
    car_forward_rotate_curve = engine::AnimationCurve({{0, 0, 0, 0}, {0.3f, 1, 0, 0}, {1, 0, 0, 0}});
  }
}

void CarJumpAnim::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void CarJumpAnim::RegisterCar(engine::SceneObject& car) {
  jump_car = car;
  // Arcs rise from this spot and landing restores it, so register the car while it is down.
  jump_car_base = car.transform().localPosition();
}

void CarJumpAnim::ReStart(int side) {
  // The jump lasts what the jump coins are laid out for.
  if (const PlayerCenter* player = PlayerCenter::Instance(); player && player->car_jump_time > 0) {
    TweenrTime = player->car_jump_time;
  }
  time_count = 0;
  animComplete = false;
  user_rotate_sensitive = static_cast<float>(side);
}

void CarJumpAnim::onUpdate() {
  if (time_count > TweenrTime) return;
  time_count += world().time().deltaTime();
  engine::SceneObject* car = jump_car.get();
  // True on one frame per jump, since the next update leaves at the top. The resting pose is set
  // outright because the last curve sample may fall short of the arc's end.
  if (time_count > TweenrTime) {
    animComplete = true;
    if (car) {
      car->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
      car->transform().setLocalPosition(jump_car_base);
    }
    if (camera_t) engine::tween::shakePosition(camera_t->transform(), 0.3f, glm::vec3(0, 1, 0), {10, 90, true});
    return;
  }
  if (!car) return;
  const float f = time_count / TweenrTime;
  glm::vec3 position = jump_car_base;
  position.y += y_curve.evaluate(f) * jumpStepY;
  car->transform().setLocalPosition(position);
  car->transform().setLocalEulerAngles(
      {car_forward_rotate_curve.evaluate(f) * -18.0f, 0, rotate_curve360.evaluate(f) * user_rotate_sensitive * 360.0f});
}

// --- CarFinishAnim ----------------------------------------------------------------------------

void CarFinishAnim::OnFinishAnim() {
  std::mt19937_64 random{RandomSeeds::Next(world(), "finish")};
  lastTurn_ = std::uniform_int_distribution<int>(285, 374)(random);
  const glm::quat start = transform().localRotation();
  const float turn = static_cast<float>(lastTurn_);
  auto angle = std::make_shared<float>(0.0f);
  world().tweens().to<float>(
      *this, [angle] { return *angle; },
      [this, angle, start](const float& v) {
        *angle = v;
        // Each step turns from the saved start rotation, not the current one, so the steps don't
        // add up on top of each other.
        transform().setLocalRotation(start * glm::angleAxis(glm::radians(v), glm::vec3(0, 1, 0)));
      },
      turn, 1.0f);
}

// --- HasWheelCar ------------------------------------------------------------------------------

void HasWheelCar::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenWheel, EventListener(this, &HasWheelCar::onOpenWheel));
}

void HasWheelCar::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenWheel, EventListener(this, &HasWheelCar::onOpenWheel));
}

void HasWheelCar::onUpdate() {
  // The turn below is a fixed step per frame without delta time, so a nearly stopped clock has to
  // be checked here or the wheels would spin on through it.
  if (!canRotate || world().time().timeScale() < 0.1f) return;
  for (const auto& wheel : wheels) {
    if (wheel) wheel->transform().rotate({1, 0, 0});
  }
}

// --- FollowCamera -----------------------------------------------------------------------------

void FollowCamera::onLateUpdate() {
  if (!role) return;
  glm::vec3 local = transform().localPosition();
  const float target = role->transform().localPosition().x;
  // A frame of 0.02 s closes 4% of the gap; the clamp stops frames over half a second from
  // overshooting.
  local.x += (target - local.x) * std::clamp(2.0f * world().time().deltaTime(), 0.0f, 1.0f);
  transform().setLocalPosition(local);
}

// --- JumpStep ---------------------------------------------------------------------------------

void JumpStep::onStart() {
  if (const Role* role = Role::Instance()) event_handle = role->event_handle;
}
