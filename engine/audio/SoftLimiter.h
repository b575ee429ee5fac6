#pragma once
// Keeps the master mix inside [-1, 1] without hard clipping.
//
// Two stages: a peak follower (fast attack, slow release) turns the gain down while the mix
// runs above kCeiling, and a tanh knee above kKnee rounds off what the follower is too slow to
// catch. Audio whose peaks stay below kKnee passes bit-exact.
#include <span>
#include <vector>

namespace engine {

class SoftLimiter {
 public:
  static constexpr float kKnee = 0.8f;
  static constexpr float kCeiling = 0.9f;

  explicit SoftLimiter(int sampleRate, float attackSeconds = 0.002f, float releaseSeconds = 0.15f);

  // In place, interleaved stereo. Non-finite samples become silence.
  void process(std::span<float> stereo);

  // Gain the follower applies at the moment (1 when idle).
  float gain() const;

  // The knee alone: identity up to kKnee, then bends smoothly toward (never past) 1.
  static float shape(float sample);

 private:
  void silenceNonFiniteAndTakePeaks(std::span<float> stereo);
  // Runs the follower over peaks_ into envelopes_.
  void followPeaks();
  // Whether some frame of the block needs the gain or the knee.
  bool anyFrameNeedsLimiting() const;
  void limitLoudFrames(std::span<float> stereo);

  float attack_;
  float release_;
  float envelope_ = 0.0f;
  // Per-frame scratch of the block being processed, kept to spare an allocation per block.
  std::vector<float> peaks_;
  std::vector<float> envelopes_;
};

}  // namespace engine
