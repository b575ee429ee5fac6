/*
 * Drives a test car by touch and plays its jumps. Each update handles the drag first and then runs
 * the timed actions, so a running jump has the last word on the position. A trigger adds an action
 * that calls CarAnim each frame; when its time is up, OnJumpComplete levels the car, shakes the
 * camera and has OnRemote drop the entry. The camera follows in the late update, after that
 * frame's movement.
 */
#include "devtools/PlayerJumpTest.h"

#include "engine/core/Log.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

float PlayerJumpTest::parentZ() const {
  const engine::SceneObject* parent = object().parent();
  return parent ? parent->transform().localPosition().z : 0.0f;
}

void PlayerJumpTest::onCreate() {
  // Keeps the starting gap: parent at 0 and camera at -8 give 8, so a parent at 30 later puts the
  // camera at 22.
  if (const engine::SceneObject* camera = camera_t.get()) off_z = parentZ() - camera->transform().localPosition().z;
}

void PlayerJumpTest::onUpdate() {
  UserDrag();
  // A copy: finishing a jump removes its entry while the list is walked.
  const auto actions = timeAction;
  const Args args{world().time().deltaTime(), [this] { OnJumpComplete(); }};
  for (const auto& [id, run] : actions) run(args);
}

void PlayerJumpTest::onLateUpdate() {
  engine::SceneObject* camera = camera_t.get();
  if (!camera) return;
  glm::vec3 at = camera->transform().localPosition();
  at.z = parentZ() - off_z;
  camera->transform().setLocalPosition(at);
}

void PlayerJumpTest::UserDrag() {
  const auto* input = world().service<engine::input::Input>();
  if (!input || input->touchCount() == 0) return;
  const engine::input::Touch& touch = input->touch(0);
  engine::Transform& own = transform();
  switch (touch.phase) {
    case engine::input::TouchPhase::Began:
      isDrag = true;
      mousex = touch.position.x;
      break;
    case engine::input::TouchPhase::Moved:
    case engine::input::TouchPhase::Stationary: {
      if (!isDrag) break;
      // At least 1, so the division below cannot be by zero.
      const float width = static_cast<float>(std::max(1, engine::RenderSystem::of(world()).renderer().screenSize().x));
      // On a 1080-pixel screen a move of 108 pixels shifts the car by one unit.
      target = std::clamp(own.localPosition().x + (touch.position.x - mousex) / width * 10.0f, -5.0f, 5.0f);
      // Moving the reference along makes each frame add only the new part of the drag.
      mousex = touch.position.x;
      glm::vec3 at = own.localPosition();
      at.x = target;
      own.setLocalPosition(at);
      break;
    }
    case engine::input::TouchPhase::Ended:
    case engine::input::TouchPhase::Cancelled:
      isDrag = false;
      // CarAnim bases its sideways curve on pos_now.x, so the rest of a jump continues from where
      // the finger let go.
      pos_now.x = own.localPosition().x;
      break;
  }
}

void PlayerJumpTest::onTriggerEnter(const engine::Contact& other) {
  const engine::SceneObject* ramp = other.otherObject.get();
  if (!ramp || ramp->tag() != "TestJump") return;
  engine::log::info("devtools", "1");
  time_count = 0;
  model = ramp->name() == "JumpRotate";
  pos_now = transform().localPosition();
  // Ids start at 1, which leaves 0 free to mean no jump.
  action = ++nextActionId_;
  timeAction.emplace_back(action, [this](const Args& data) { CarAnim(data); });
}

void PlayerJumpTest::CarAnim(const Args& data) {
  time_count += data.deltaTime;
  // Ending before the curves are sampled keeps t at or below 1.
  if (time_count > TweenrTime) {
    if (data.done) data.done();
    return;
  }
  const float t = time_count / TweenrTime;
  engine::Transform& own = transform();
  glm::vec3 at = own.localPosition();
  at.x = isDrag ? pos_now.x : pos_now.x + car_x_move_curve.evaluate(t) * moveX;
  // The curve scales the whole sum: from height 0.3 with a step of 1.7, a curve value of 1 gives
  // 2.0.
  at.y = y_curve.evaluate(t) * (pos_now.y + jumpStepY);
  own.setLocalPosition(at);
  if (model) {
    own.setLocalEulerAngles({car_forward_rotate_curve.evaluate(t) * -18.0f, 0.0f, rotate_curve360.evaluate(t) * 360.0f});
  }
}

void PlayerJumpTest::OnJumpComplete() {
  // The identity rotation, w first, clears the roll and pitch left by the last sample.
  transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (engine::SceneObject* camera = camera_t.get()) {
    engine::tween::shakePosition(camera->transform(), 0.3f, glm::vec3(0.0f, 1.0f, 0.0f),
                                 {.vibrato = 10.0f, .randomness = 90.0f, .fadeOut = true});
  }
  OnRemote();
}

void PlayerJumpTest::OnRemote() {
  // Matched by id because std::function objects cannot be compared with each other.
  std::erase_if(timeAction, [this](const auto& entry) { return entry.first == action; });
  action = 0;
}
