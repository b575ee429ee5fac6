#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float smoothing(int sampleRate, float seconds) {
  return 1.0f - std::exp(-1.0f / (std::max(seconds, 1e-5f) * static_cast<float>(sampleRate)));
}

// The same test as std::isfinite (NaN compares false, infinity is above the largest float), in a
// form the compiler vectorises.
float finiteOrSilence(float value) { return std::fabs(value) <= std::numeric_limits<float>::max() ? value : 0.0f; }

float gainAt(float envelope) {
  return envelope > SoftLimiter::kCeiling ? SoftLimiter::kCeiling / envelope : 1.0f;
}

bool needsLimiting(float envelope, float peak) { return envelope > SoftLimiter::kCeiling || peak > SoftLimiter::kKnee; }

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

// Only the follower's recurrence is serial, so the block goes through in passes: silencing and
// frame peaks (vectorised), the follower, then the gain and knee on the few frames that need them.
// Each pass does the same arithmetic in the same order as one frame-by-frame loop would.
void SoftLimiter::process(std::span<float> stereo) {
  const std::size_t frames = stereo.size() / 2;
  peaks_.resize(frames);
  envelopes_.resize(frames);
  silenceNonFiniteAndTakePeaks(stereo.first(2 * frames));
  followPeaks();
  if (anyFrameNeedsLimiting()) limitLoudFrames(stereo.first(2 * frames));
}

void SoftLimiter::silenceNonFiniteAndTakePeaks(std::span<float> stereo) {
  float* samples = stereo.data();
  for (std::size_t i = 0; i < stereo.size(); ++i) samples[i] = finiteOrSilence(samples[i]);
  float* peaks = peaks_.data();
  for (std::size_t frame = 0; frame < peaks_.size(); ++frame)
    peaks[frame] = std::max(std::fabs(samples[2 * frame]), std::fabs(samples[2 * frame + 1]));
}

void SoftLimiter::followPeaks() {
  // Locals and plain pointers: the stores could otherwise alias the members and make them be
  // reloaded every frame.
  const float attack = attack_;
  const float release = release_;
  float envelope = envelope_;
  const float* peaks = peaks_.data();
  float* envelopes = envelopes_.data();
  for (std::size_t frame = 0; frame < peaks_.size(); ++frame) {
    const float peak = peaks[frame];
    envelope += (peak - envelope) * (peak > envelope ? attack : release);
    envelopes[frame] = envelope;
  }
  envelope_ = envelope;
}

bool SoftLimiter::anyFrameNeedsLimiting() const {
  // Bitwise, without early exit, so it vectorises.
  unsigned any = 0;
  for (std::size_t frame = 0; frame < peaks_.size(); ++frame)
    any |= static_cast<unsigned>(envelopes_[frame] > kCeiling) | static_cast<unsigned>(peaks_[frame] > kKnee);
  return any != 0;
}

void SoftLimiter::limitLoudFrames(std::span<float> stereo) {
  for (std::size_t frame = 0; frame < peaks_.size(); ++frame) {
    if (!needsLimiting(envelopes_[frame], peaks_[frame])) continue;
    const float g = gainAt(envelopes_[frame]);
    stereo[2 * frame] = shape(stereo[2 * frame] * g);
    stereo[2 * frame + 1] = shape(stereo[2 * frame + 1] * g);
  }
}

}  // namespace engine
