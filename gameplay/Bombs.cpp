/*
 * Runs a bomb from set-up to its return to the pool, along with a few small triggers for the car.
 * boomParent::Init shows one look and resets the BoomCollider on it. That collider then waits for
 * the car's touch, for a clear event or for being left behind, and each of these ends in
 * ReturnToPool on the root. isTrig marks a touched bomb, whose return is delayed by the PutPool
 * timer.
 */
#include "gameplay/Bombs.h"

#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/World.h"
#include "gameplay/DeathSteps.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/PoolReturn.h"
#include "gameplay/Role.h"
#include "gameplay/ScreeVibration.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// Gives the child name to look up; styles that are not bombs give an empty name, which Init treats
// as no look.
std::string_view lookName(BlockStyle style) {
  switch (style) {
    case BlockStyle::normal_boom: return "normal_boom";
    case BlockStyle::bucket_boom: return "bucket_boom";
    case BlockStyle::bone_boom: return "bone_boom";
    default: return {};
  }
}

}  // namespace

// --- bomb body --------------------------------------------------------------------------------

void BoomCollider::AddEvent() { EventCenter::AddListener(EventEnum::OnClearBoom, {this, &BoomCollider::OnClearBoom}); }

void BoomCollider::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OnClearBoom, {this, &BoomCollider::OnClearBoom});
}

void BoomCollider::onCreate() { AddEvent(); }
void BoomCollider::onDestroy() { RemoveEvent(); }

// A bomb taken from the pool again never keeps the return of its last touch.
void BoomCollider::onEnable() { cancelInvoke("PutPool"); }

// The collider sits on a look below the bomb's root, and the root is what has to be pooled and
// measured.
engine::SceneObject& BoomCollider::Root() const {
  engine::SceneObject* parent = object().parent();
  return parent ? *parent : object();
}

// Makes a reused bomb touchable again: a touch leaves isTrig set and the mesh hidden.
void BoomCollider::Reset(bool rotate) {
  cancelInvoke("PutPool");
  indexCount = 1;
  isTrig = false;
  isRotate = rotate;
  if (mesh) mesh->setActive(true);
}

void BoomCollider::onUpdate() {
  indexCount += 1;
  if (isRotate) transform().rotate({0, 0, 1});
  // The distance is checked on every 100th count only. Reset starts the count at 1, so the first
  // check comes 99 updates later.
  if (indexCount % 100 != 0) return;
  // Left well behind the car: back to the pool.
  const Role* role = Role::Instance();
  if (role && role->transform().position().z > Root().transform().position().z + 10) ReturnToPool(Root());
}

void BoomCollider::shakeCamera() {
  ConfigCenter* config = ConfigCenter::Instance();
  GameScriptNodeManager* hub = GameScriptNodeManager::Instance();
  if (config && config->IsScreenVibration() && hub && hub->screeVibration) hub->screeVibration->Shake(angleShake);
}

void BoomCollider::onTriggerEnter(const engine::Contact& other) {
  if (isTrig || !death::IsPlayer(other)) return;
  // Set before anything else, so further contacts cost nothing and OnClearBoom leaves this bomb to
  // its own timer.
  isTrig = true;
  // During the skill the harm is skipped, but the bomb still bursts and is pooled as below.
  if (!death::SkillActive()) {
    death::HarmFeedback(world());
    shakeCamera();
    // The death steps run only when LoseHitPoint returns true; otherwise the touch ends with the
    // feedback.
    if (death::LoseHitPoint()) death::RunDeathSteps(true);
  }
  if (mesh) mesh->setActive(false);
  isRotate = false;
  for (engine::ParticleSystem* particles : object().getComponentsInChildren<engine::ParticleSystem>()) {
    particles->play(false);
  }
  // The wait leaves the particles 0.3 s to show before the bomb goes to the pool.
  invoke("PutPool", 0.3, [this] { ReturnToPool(Root()); });
}

void BoomCollider::OnClearBoom(const EventPayload& obj) {
  const float* z = obj.get<float>();
  if (!z || isTrig || !object().activeInHierarchy()) return;
  // With a reported z of 200, a bomb at 120 or further ahead is pooled and one at 119 stays.
  if (Root().transform().position().z >= *z - kClearBehind) ReturnToPool(Root());
}

// --- bomb root --------------------------------------------------------------------------------

void boomParent::Init(BlockStyle style) {
  const std::string_view name = lookName(style);
  // A pooled bomb may still show the look of its last use, so all children are hidden before one
  // is chosen.
  for (size_t i = 0; i < object().childCount(); ++i) object().child(i)->setActive(false);
  engine::SceneObject* look = name.empty() ? nullptr : object().findChild(name);
  // Without a matching child the bomb stays hidden, and the log gets a warning.
  if (!look) {
    engine::log::warn("run", "bomb has no look '{}'", name);
    return;
  }
  look->setActive(true);
  // The normal look alone is moved to the root's origin, tipped by 90 degrees and set spinning;
  // the others keep their own pose and stand still.
  const bool normal = style == BlockStyle::normal_boom;
  if (normal) {
    look->transform().setLocalPosition(glm::vec3(0));
    look->transform().setLocalEulerAngles({90, 0, 0});
  }
  if (auto* body = look->getComponent<BoomCollider>()) body->Reset(normal);
}

// --- small triggers ---------------------------------------------------------------------------

void smallPlayerBox::onTriggerEnter(const engine::Contact& other) {
  if (death::IsPlayer(other)) EventCenter::Dispatch(EventEnum::OnStopSkillCompolete);
}

void StartHighCollider::onTriggerEnter(const engine::Contact& other) {
  // Hides the trigger's own object, not the car.
  if (death::IsPlayer(other)) object().setActive(false);
}

void EndHighCollider::onTriggerEnter(const engine::Contact& other) {
  if (death::IsPlayer(other)) object().setActive(false);
}
