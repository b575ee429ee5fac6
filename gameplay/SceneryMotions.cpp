/*
 * Drifts objects at a constant velocity and bobs cubes on the build animation event. Each cube
 * fixes its rest and peak heights at creation, and later events reuse them.
 */
#include "gameplay/SceneryMotions.h"

#include "core/EventCenter.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/RandomSource.h"

#include <memory>

void Movement::onUpdate() {
  transform().setPosition(transform().position() + movementVector * world().time().deltaTime());
}

void FloatCube::onCreate() {
  if (!random01) {
    // Shared because std::function copies its callable; copies then draw from one generator.
    auto source = std::make_shared<SeededRandom>(SeededRandom::For(world(), "scenery"));
    random01 = [source] { return source->Value(); };
  }
  myt = &transform();
  startY = myt->localPosition().y;
  // The peak lies 0.5 to 1 above the start: startY 2 and a draw of 0.5 give 2.75.
  floatY = startY + 0.5f + 0.5f * random01();
  AddEvent();
}

void FloatCube::onDestroy() { RemoveEvent(); }

void FloatCube::AddEvent() { EventCenter::AddListener(EventEnum::OnBuildAnim, EventListener(this, &FloatCube::OnBuildAnim)); }

void FloatCube::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OnBuildAnim, EventListener(this, &FloatCube::OnBuildAnim));
}

void FloatCube::OnBuildAnim(const EventPayload&) {
  if (!myt) return;
  engine::Sequence rise = world().tweens().sequence(*this);
  rise.append(engine::tween::localMoveY(*myt, floatY, 0.3f));
  rise.append(engine::tween::localMoveY(*myt, startY, 0.3f));
}
