/*
 * Records the start position once, then lets a routine place the object anew each frame from the
 * elapsed share of the time, so errors do not add up from step to step.
 */
#include "frontend/CurveFlying.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

void CurveFlying::onStart() { startPosition = object().transform().position(); }

void CurveFlying::StartFly() {
  stopAllRoutines();
  startRoutine(Fly());
}

engine::Routine CurveFlying::Fly() {
  float t = 0.0f;
  const glm::vec3 way = EndPosition - startPosition;
  const float distance = glm::length(way);
  // With start and end at the same place there is no direction to divide out; the object then only
  // rises and falls.
  const glm::vec3 direction = distance > 1e-5f ? way / distance : glm::vec3(0.0f);
  while (t < TotalTime) {
    const float share = t / TotalTime;
    const float h = Curve.evaluate(share) * MaxHeight;
    object().transform().setPosition(startPosition + direction * (share * distance) + glm::vec3(0, 1, 0) * h);
    t += world().time().deltaTime();
    co_await engine::wait::nextFrame();
  }
}
