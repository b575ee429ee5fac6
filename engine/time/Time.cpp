/*
 * Advances the clocks once per frame: real time takes the whole delta, unscaled time the capped
 * one, and game time the capped one scaled.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::setTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

void Time::beginFrame(double realDelta) {
  realDelta = std::max(0.0, realDelta);
  realtime_ += realDelta;
  unscaledDeltaTime_ = std::min(realDelta, maximumDeltaTime_);
  unscaledTime_ += unscaledDeltaTime_;
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
