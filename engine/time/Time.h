#pragma once
// Frame time. Game (scaled) time advances by the frame's delta times the time scale; unscaled
// time ignores the scale. Headless runs and tests feed a fixed 1/60 s step, so every run of the
// same inputs is the same.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr double kFixedStep = 1.0 / 60.0;
  // Summing 1/60 s steps drifts by far less than this; deadlines compare with it so that
  // "0.1 s" is reached after exactly 6 frames, not 7.
  static constexpr double kDeadlineSlack = 1e-6;

  static bool reached(double now, double deadline) { return now + kDeadlineSlack >= deadline; }

  double time() const { return time_; }
  float deltaTime() const { return static_cast<float>(deltaTime_); }
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  // Wall time since start-up (the sum of the fed deltas, so fixed-step runs stay deterministic).
  double realtimeSinceStartup() const { return realtime_; }
  uint64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  // No upper clamp; negative values are treated as 0 (frozen).
  void setTimeScale(float scale);

  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // The longest delta one frame may advance by, so a stall does not teleport the game.
  double maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds; }

  // Starts a new frame that lasted `realDelta` seconds of wall time.
  void beginFrame(double realDelta);

 private:
  double time_ = 0.0;
  double deltaTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double realtime_ = 0.0;
  double maximumDeltaTime_ = 1.0 / 3.0;
  uint64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = 60;
};

}  // namespace engine
