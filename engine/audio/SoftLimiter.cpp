#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float smoothing(int sampleRate, float seconds) {
  return 1.0f - std::exp(-1.0f / (std::max(seconds, 1e-5f) * static_cast<float>(sampleRate)));
}

float finiteOrSilence(float value) { return std::isfinite(value) ? value : 0.0f; }

float gainAt(float envelope) {
  return envelope > SoftLimiter::kCeiling ? SoftLimiter::kCeiling / envelope : 1.0f;
}

}  // namespace

SoftLimiter::SoftLimiter(int sampleRate, float attackSeconds, float releaseSeconds)
    : attack_(smoothing(sampleRate, attackSeconds)), release_(smoothing(sampleRate, releaseSeconds)) {}

float SoftLimiter::gain() const { return gainAt(envelope_); }

float SoftLimiter::shape(float sample) {
  const float magnitude = std::fabs(sample);
  if (magnitude <= kKnee) return sample;
  constexpr float room = 1.0f - kKnee;
  const float bent = kKnee + room * std::tanh((magnitude - kKnee) / room);
  return std::copysign(std::min(bent, 1.0f), sample);
}

void SoftLimiter::process(std::span<float> stereo) {
  // A local follower: the stores to `stereo` would otherwise make the member be reloaded per frame.
  float envelope = envelope_;
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
    const float left = finiteOrSilence(stereo[i]);
    const float right = finiteOrSilence(stereo[i + 1]);
    const float peak = std::max(std::fabs(left), std::fabs(right));
    envelope += (peak - envelope) * (peak > envelope ? attack_ : release_);
    // The common case, no gain to apply and nothing above the knee, passes the samples as they are.
    if (envelope <= kCeiling && peak <= kKnee) {
      stereo[i] = left;
      stereo[i + 1] = right;
      continue;
    }
    const float g = gainAt(envelope);
    stereo[i] = shape(left * g);
    stereo[i + 1] = shape(right * g);
  }
  envelope_ = envelope;
}

}  // namespace engine
