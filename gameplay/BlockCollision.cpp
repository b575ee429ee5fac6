/*
 * Decides whether a block half is hit or missed, then plays the result and hands the block back to
 * its pool. A hit runs from OnAnimPlay through feedback and score to breakApart, after which
 * onUpdate moves the halves until returnBlock. A miss comes from CheckCombo, which listens to the
 * car's z. Both ends go through setDone, so a half has one outcome until onEnable re-arms it. To
 * save calls, the listener sleeps while the car has not yet passed the block and after the outcome
 * is known.
 */
#include "gameplay/BlockCollision.h"

#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/SoundManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/BgTwoVibAndColor.h"
#include "gameplay/Blocks.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/Role.h"
#include "gameplay/ScreeVibration.h"
#include "gameplay/ScoreManager.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The break: the halves fly apart for 0.5 s, rise for 0.25 s and fall back by 0.75 s.
constexpr float kBreakLength = 0.75f;

// Fast at first, then slowing: 0.5 gives about 0.87. inCirc is the mirror image, where 0.5 gives
// about 0.13.
float outCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float inCirc(float t) { return 1 - std::sqrt(1 - t * t); }

// The world's seeded generator, so a headless run breaks its blocks the same way every time.
float uniform(engine::World& world, float lo, float hi) { return lo + (hi - lo) * world.tweens().random().unit(); }

glm::quat zTurn(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

}  // namespace

namespace {

// Poses a half from the time since the break began, not from its last pose, so frame length
// doesn't change the path. The sideways and forward flight and the turn end at 0.5 s, but the fall
// lasts longer: at 0.5 s the half is still at about 0.87 of its rise, and it is back at its
// starting height at 0.75 s.
void animateHalf(engine::SceneObject* half, const BreakPlan& plan, float t) {
  if (!half) return;
  const float move = std::min(t / 0.5f, 1.0f);
  float y = 0;
  if (t < 0.25f) y = plan.rise * outCirc(t / 0.25f);
  else y = plan.rise * (1 - inCirc(std::min((t - 0.25f) / 0.5f, 1.0f)));
  half->transform().setLocalPosition(plan.start + glm::vec3(plan.dx * move, y, 50 * move));
  half->transform().setLocalRotation(zTurn(plan.fromZ + (plan.toZ - plan.fromZ) * move));
}

}  // namespace

void BlockCollision::AddEvent() {
  zChangeTicket_ = EventCenter::AddListener(EventEnum::ZChange, {this, &BlockCollision::CheckCombo});
  // A half that is already done must not be woken by registering again.
  if (!isCanPlay) EventCenter::SetAsleep(EventEnum::ZChange, zChangeTicket_, true);
}

void BlockCollision::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::ZChange, {this, &BlockCollision::CheckCombo});
  zChangeTicket_ = 0;
}

void BlockCollision::setDone() {
  isCanPlay = false;
  EventCenter::SetAsleep(EventEnum::ZChange, zChangeTicket_, true);
}

// Adding 3 to blockZ can round up, and then the subtraction in CheckCombo would already give more
// than 3 at the mark. The loop steps down one float at a time until both agree, so the entry can't
// sleep through a miss. With blockZ 10 the mark is exactly 13 and the loop does not run.
void BlockCollision::sleepWhileAhead(float blockZ) {
  // The car z up to which the block is not yet passed by kMissDistance, as CheckCombo subtracts.
  float mark = blockZ + kMissDistance;
  while (mark - blockZ > kMissDistance) mark = std::nextafter(mark, -std::numeric_limits<float>::infinity());
  EventCenter::SleepUpTo(EventEnum::ZChange, zChangeTicket_, mark, transform());
}

void BlockCollision::onCreate() {
  if (ConfigCenter* config = ConfigCenter::Instance()) {
    config->blockEffLow.add({this, &BlockCollision::SetLowEff});
    // The listener reports later switches to low effects; this covers a setting that was already
    // low when the block was made.
    if (config->LowFpsUser()) SetLowEff();
  }
  AddEvent();
}

void BlockCollision::onStart() {
  child1 = &object();
  if (engine::SceneObject* parent = object().parent()) child2 = parent->child(1);
}

// Clears what the last use left behind. isanim stays true after a break has ended, so without this
// a reused half would ignore both hits and misses.
void BlockCollision::onEnable() {
  isanim = false;
  isCanPlay = true;
  breakTime_ = -1;
  EventCenter::SetAsleep(EventEnum::ZChange, zChangeTicket_, false);
}

void BlockCollision::onDestroy() {
  RemoveEvent();
  if (ConfigCenter* config = ConfigCenter::Instance()) config->blockEffLow.remove({this, &BlockCollision::SetLowEff});
}

void BlockCollision::SetLowEff() {
  if (islow) return;
  islow = true;
  if (engine::ParticleSystem* hit = daji.get()) {
    engine::SceneObject& root = hit->object();
    // The first four children stay as they are: with six children, those at index 4 and 5 are
    // switched off.
    for (size_t i = 4; i < root.childCount(); ++i) root.child(i)->setActive(false);
  }
}

void BlockCollision::OnAnimPlay() {
  // A half scores once: a second touch during its break or after its miss is ignored.
  if (isanim || !isCanPlay || !object().activeInHierarchy()) return;
  // Closing the half before the effects and events go out means that a call arriving during them
  // finds it already done.
  setDone();
  feedback();
  score();
  breakApart();
}

void BlockCollision::feedback() {
  if (TextureLight) TextureLight->setActive(false);
  if (daji) daji->play();
  ConfigCenter* config = ConfigCenter::Instance();
  if (!config) return;
  heavyBlock* heavy = hparent.get();
  // The setting is tested before the slot is taken, so a switched-off sound does not use up the
  // slot shared by the two halves of a heavy block. Vibration below works the same way.
  if (config->IsHitEffict() && (!heavy || heavy->TakeSoundSlot())) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(EnumSound::attack, heavy ? 0.5f : 0.3f, true, 0.01f);
  }
  if (config->IsVibration() && (!heavy || heavy->TakeVibrationSlot())) {
    if (engine::Haptics* haptics = world().service<engine::Haptics>()) haptics->vibrate(heavy ? 80 : 30, 80);
  }
  if (config->IsScreenVibration()) {
    GameScriptNodeManager* nodes = GameScriptNodeManager::Instance();
    if (nodes && nodes->screeVibration) nodes->screeVibration->Shake(angleShake);
    if (BgTwoVibAndColor* bg = BgTwoVibAndColor::Instance()) bg->OnVibBg();
    if (nodes && nodes->roadlizi) nodes->roadlizi->play();
  }
}

void BlockCollision::score() {
  ScoreManager* scores = ScoreManager::Instance();
  if (!scores) return;
  const Role* role = Role::Instance();
  // Hits charge the skill except while it is running; with no Role present the charge is still
  // sent.
  if (!role || !role->isSkill) EventCenter::Dispatch(EventEnum::SkillCharged);
  scores->combo += 1;
  EventCenter::Dispatch(EventEnum::PerfectTip, true);
  scores->Hit(HitNum);
  // The combo has already been raised, so this hit counts in its own bonus: with scoreBase 10 and
  // a combo of 4 before the hit, it earns 15 points.
  const int points = scores->scoreBase + scores->combo;
  scores->score += points;
  EventCenter::Dispatch(EventEnum::ChangeScoreUI, std::to_string(scores->score));
  EventCenter::Dispatch(EventEnum::ChangeAddScoreUI, std::to_string(points));
}

// Draws the random flight once and stores it, so onUpdate only has to replay it. child1 goes left
// and child2 right. Each half is first turned a third of its angle the other way: with r1 at 90,
// child1 starts at -30 degrees and ends at 90.
void BlockCollision::breakApart() {
  const float r1 = uniform(world(), 0, 180);
  const float r2 = uniform(world(), -180, 0);
  halves_[0] = {};
  halves_[1] = {};
  if (child1) {
    halves_[0] = {child1->transform().localPosition(), uniform(world(), -8, -6), uniform(world(), 4, 6), -r1 / 3, r1};
    child1->transform().setLocalRotation(zTurn(-r1 / 3));
  }
  if (child2) {
    halves_[1] = {child2->transform().localPosition(), uniform(world(), 6, 8), uniform(world(), 4, 6), -r2 / 3, r2};
    child2->transform().setLocalRotation(zTurn(-r2 / 3));
  }
  isanim = true;
  breakTime_ = 0;
}

void BlockCollision::onUpdate() {
  if (breakTime_ < 0) return;
  // The clamp makes the last frame land exactly on the end pose, even after a long frame.
  breakTime_ = std::min(breakTime_ + world().time().deltaTime(), kBreakLength);
  animateHalf(child1.get(), halves_[0], breakTime_);
  animateHalf(child2.get(), halves_[1], breakTime_);
  if (breakTime_ >= kBreakLength) {
    // Must come before returnBlock: the other half of a heavy block reads breakTime_ to see
    // whether this one is still flying.
    breakTime_ = -1;
    returnBlock();
  }
}

void BlockCollision::returnBlock() {
  if (heavyBlock* heavy = hparent.get()) {
    // The other half still breaking returns the block when its own break ends.
    if (const BlockCollision* other = bro.get(); other && other->breakTime_ >= 0) return;
    heavy->IsPutPool();
  } else if (lightBlock* light = lparent.get()) {
    light->IsPutPool();
  } else if (LRMoveBlock* moving = lrparent.get()) {
    moving->IsPutPool();
  }
}

void BlockCollision::CheckCombo(const EventPayload& obj) {
  const float* carZ = obj.get<float>();
  if (!carZ || !object().activeInHierarchy() || isanim || !isCanPlay) return;
  const float blockZ = transform().position().z;
  // For a block at z 100, a car at 103 is still in reach, while one at 103.5 has missed it.
  if (*carZ - blockZ <= kMissDistance) {
    sleepWhileAhead(blockZ);
    return;
  }
  ScoreManager* scores = ScoreManager::Instance();
  if (scores) {
    // The best combo is recorded before the running one is cleared, otherwise the streak just
    // ended would be lost.
    scores->comboMax = std::max(scores->comboMax, scores->combo);
    scores->combo = 0;
  }
  setDone();
  EventCenter::Dispatch(EventEnum::PerfectTip, false);
  if (hparent) {
    // If the other half was hit, its break is left to finish and returns the whole block; pooling
    // here would cut that flight short.
    if (const BlockCollision* other = bro.get(); other && other->isanim) return;
    hparent->IsPutPool();
  } else {
    returnBlock();
  }
}
