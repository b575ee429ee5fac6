/*
 * Adds a decaying sine offset to the local Euler angles recorded at enabling, and puts the
 * recorded pose back when the cycles run out or the component is disabled. onEnable records the
 * pose and resets the counters, onUpdate advances them, and finish restores the pose before it may
 * disable the component.
 */
#include "gameplay/ScreeVibration.h"

#include "core/util/Rounding.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

int ScreeVibration::RoundCycles(float cycles) { return static_cast<int>(core::RoundHalfEven(cycles)); }

void ScreeVibration::resetCycles() {
  currentTime = 0;
  curCycle = 0;
  curAngleShake = angleShake;
  // A positive fCycleCount overwrites cycleCount at each reset, so a cycleCount set directly lasts
  // only while fCycleCount is 0 or less.
  if (fCycleCount > 0) cycleCount = RoundCycles(fCycleCount);
}

void ScreeVibration::onEnable() {
  resetCycles();
  myTransform = &transform();
  startPosition = myTransform->localPosition();
  startAngles = myTransform->localEulerAngles();
  recorded_ = true;
}

void ScreeVibration::onDisable() { restorePose(); }

void ScreeVibration::restorePose() {
  if (!recorded_ || !myTransform) return;
  myTransform->setLocalPosition(startPosition);
  myTransform->setLocalEulerAngles(startAngles);
}

void ScreeVibration::finish() {
  restorePose();
  if (autoDisable) setEnabled(false);
}

void ScreeVibration::Restart() {
  if (!enabled()) {
    setEnabled(true);
    return;
  }
  // A shake in progress starts over from where the first one began.
  restorePose();
  resetCycles();
}

void ScreeVibration::Shake(const glm::vec3& angle) {
  angleShake = angle;
  fCycleCount = 1;
  Restart();
}

void ScreeVibration::onUpdate() {
  if (curCycle >= cycleCount || !myTransform) return;
  const engine::Time& time = world().time();
  currentTime += unscaleTime ? time.unscaledDeltaTime() : time.deltaTime();
  const bool still = glm::dot(angleShake, angleShake) < 1e-10f;
  if (cycleTime <= 0) {  // a cycle without length would never end: stop at once
    curCycle = cycleCount;
    finish();
    return;
  }
  // One long frame can span several cycles: at cycleTime 0.1 a currentTime of 0.25 counts two and
  // leaves about 0.05.
  while (currentTime >= cycleTime) {
    currentTime -= cycleTime;
    ++curCycle;
    if (curCycle >= cycleCount) {
      finish();
      return;
    }
    if (!fixShake && !still) {
      // With 4 cycles the swings have 1, 3/4, 1/2 and 1/4 of angleShake.
      curAngleShake = angleShake * static_cast<float>(cycleCount - curCycle) / static_cast<float>(cycleCount);
    }
  }
  if (glm::dot(curAngleShake, curAngleShake) < 1e-10f) return;
  // A full sine period swings to both sides; half a period stays on one.
  const float k = bothDir ? 2 * std::numbers::pi_v<float> : std::numbers::pi_v<float>;
  myTransform->setLocalEulerAngles(startAngles + curAngleShake * std::sin(currentTime * k / cycleTime));
}
