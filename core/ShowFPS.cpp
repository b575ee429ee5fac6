#include "core/ShowFPS.h"

#include "core/EventCenter.h"
#include "core/util/Rounding.h"
#include "engine/scene/World.h"

void ShowFPS::onUpdate() { GetFPS(world().time().deltaTime()); }

void ShowFPS::GetFPS(float deltaTime) {
  // Scaled time: nothing is measured while the game is frozen, and a frozen frame is not
  // counted either, so a pause never inflates the next rate the quality governor reads.
  if (deltaTime <= 0) return;
  frameCount += 1;
  passedTime += deltaTime;
  if (passedTime < fpsByDeltatime || passedTime <= 0) return;
  realtimeFPS = core::RoundTenths(static_cast<float>(frameCount) / passedTime);
  passedTime = 0;
  frameCount = 0;
  EventCenter::Dispatch(EventEnum::FpsCalculate, realtimeFPS);
}
