/*
 * Runs the road obstacles' motion and their hits on the player. The machine and the hammer advance
 * a phase each frame and read their pose from curves; the windmill only reacts to contact. A hit
 * gives harm feedback, takes a hit point and, when LoseHitPoint returns true, runs the death
 * steps. The hammer and windmill go back to the pool after any hit, the machine only after a fatal
 * one, since otherwise it holds the car until its box turns off.
 */
#include "gameplay/Obstacles.h"

#include "core/ConfigCenter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/World.h"
#include "gameplay/DeathSteps.h"
#include "gameplay/PoolReturn.h"
#include "gameplay/Role.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

// std::fmod keeps the sign, so -0.25 stays -0.25 and needs the added 1 to become 0.75.
float wrap01(float t) {
  const float m = std::fmod(t, 1.0f);
  return m < 0 ? m + 1 : m;
}

}  // namespace

// --- road machine -----------------------------------------------------------------------------

void Mashion::onCreate() {
  // The resting place, to which onUpdate adds the curve offsets.
  y_begin = transform().localPosition().y;
  x_begin = transform().localPosition().x;
  box = object().getComponent<engine::Collider>();
  _source = object().getComponent<engine::AudioSource>();
  if (engine::SceneObject* first = object().child(0)) eff = first->getComponent<engine::ParticleSystem>();
}

// Re-arms the machine each time it is enabled, so a reused one can hit again.
void Mashion::onEnable() {
  canColli = true;
  holding_ = false;
}

void Mashion::onUpdate() {
  Role* role = Role::Instance();
  if (_source && role) {
    const float d = glm::distance(transform().position(), role->transform().position());
    _source->setVolume(VolumeAt(d));
  }
  // At 0.25 per second the cycle of 2 takes 8 seconds; the fmod below keeps the overshoot.
  timeCount += world().time().deltaTime() * animSpeed;
  if (timeCount >= 2) {
    timeCount = std::fmod(timeCount, 2.0f);
    canEff = true;
  }
  // canEff limits the effect to once per cycle, about 3.14 seconds in (0.7853717 / 0.25).
  if (timeCount > kEffectAt && canEff) {
    canEff = false;
    if (_source) {
      _source->setTime(0.2);
      _source->play();
    }
    if (eff) eff->play();
  }
  // The box goes off just after 0.225, 0.9 seconds into the cycle, and that change lets a held car
  // go. It comes back at 0.7, after 2.8 seconds.
  const bool on = BoxOnAt(timeCount);
  if (box && box->enabled() != on) {
    box->setEnabled(on);
    if (!on) release();
  }
  glm::vec3 p = transform().localPosition();
  p.y = y_begin + _YCurve.evaluate(timeCount);
  p.x = x_begin + _ShakeCurve.evaluate(timeCount) * _shakeRange;
  transform().setLocalPosition(p);
}

void Mashion::release() {
  // Only the machine that took the car may free it, so another machine's hold is left alone.
  if (!holding_) return;
  holding_ = false;
  Role* role = Role::Instance();
  if (role && role->isColli) role->UnRoleToColli();
}

void Mashion::onTriggerEnter(const engine::Contact& other) {
  if (!death::IsPlayer(other) || !canColli) return;
  Role* role = Role::Instance();
  // The car is already held; leaving before canColli is cleared keeps this machine armed.
  if (role && role->isColli) return;
  canColli = false;
  if (role) {
    role->RoleToColli(transform().position().x);
    holding_ = true;
  }
  death::HarmFeedback(world());
  if (!death::LoseHitPoint()) return;
  // A revive must not find the car still held by a machine that has gone.
  release();
  death::RunDeathSteps(false);
  engine::SceneObject* root = object().parent();
  ReturnToPool(root ? *root : object());
}

// --- swinging hammer --------------------------------------------------------------------------

float SwingingBallTest::PhaseAtArrival(int block_Idx) {
  // Lanes 0, 1 and 2 give 0.6, 0.55 and 0.5; lanes 3, 4 and 5 give 0.05, 0.1 and 0.15.
  const float p = 0.6f - 0.05f * static_cast<float>(block_Idx);
  return block_Idx < 3 ? p : 0.5f - p;
}

void SwingingBallTest::Init(float dis_time, int block_Idx) {
  // Takes off the swing still to come: for lane 0 and 2 seconds, 0.6 - 0.6 = 0, which is back at
  // 0.6 on arrival. The result may be negative; AngleAfter wraps it.
  anim_time = PhaseAtArrival(block_Idx) - std::fmod(swing_speed * dis_time, 1.0f);
  canswing = true;
}

float SwingingBallTest::AngleAfter(float seconds) const {
  // The curve is scaled by half the angle, so a curve value of 1 turns the pivot 22.5 degrees.
  return angle * swing_curve.evaluate(wrap01(anim_time + seconds * swing_speed)) * 0.5f;
}

void SwingingBallTest::onUpdate() {
  if (!canswing) return;
  const Role* role = Role::Instance();
  // The phase stands still while the role's isTouch is false, so the travel time given to Init
  // counts from when it is true.
  if (role && !role->isTouch) return;
  anim_time += world().time().deltaTime() * swing_speed;
  target_angle_Z = AngleAfter(0);
  if (engine::SceneObject* pivot = object().parent()) pivot->transform().setLocalEulerAngles({0, 0, target_angle_Z});
}

void SwingingBallTest::onTriggerEnter(const engine::Contact& other) {
  if (!death::IsPlayer(other) || !canswing) return;
  death::HarmFeedback(world());
  if (death::LoseHitPoint()) death::RunDeathSteps(false);
  // Disarms the hammer until the next Init.
  canswing = false;
  engine::SceneObject* pivot = object().parent();
  // The pooled object is two levels up, above the pivot, with the nearest existing level as
  // fallback.
  engine::SceneObject* root = pivot && pivot->parent() ? pivot->parent() : pivot;
  ReturnToPool(root ? *root : object());
}

// --- windmill ---------------------------------------------------------------------------------

void TestWindMill::onCollisionEnter(const engine::Contact& other) { touched(other); }
void TestWindMill::onTriggerEnter(const engine::Contact& other) { touched(other); }

void TestWindMill::touched(const engine::Contact& other) {
  // With a skill active, the windmill ignores the player and stays in place.
  if (!death::IsPlayer(other) || death::SkillActive()) return;
  death::HarmFeedback(world());
  if (death::LoseHitPoint()) death::RunDeathSteps(false);
  ReturnToPool(object());
}

// --- small helpers ----------------------------------------------------------------------------

void MyRotate::onUpdate() {
  const float scale = useTimeScale ? world().time().timeScale() : 1.0f;
  transform().rotate(glm::vec3(rotateX, rotateY, rotateZ) * scale);
}

void EffectPlay::onTriggerEnter(const engine::Contact& other) {
  if (!death::IsPlayer(other)) return;
  ConfigCenter* config = ConfigCenter::Instance();
  if (config && config->IsHitEffict() && source) source->play();
}
