/*
 * Converts elapsed seconds into whole frames and pulls them from the mixer in blocks of at most
 * kBlockFrames, each overwriting the same buffer.
 */
#include "engine/audio/VirtualAudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::size_t kBlockFrames = 1024;
// 1/60 s is 735 frames but not exactly representable; this keeps it from rounding to 734.
constexpr double kFrameEpsilon = 1e-6;

}  // namespace

VirtualAudioDevice::VirtualAudioDevice(AudioMixer& mixer)
    : mixer_(mixer), block_(kBlockFrames * AudioMixer::kChannels) {}

void VirtualAudioDevice::advance(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) {
    log::warn("audio", "virtual device: step of {} s ignored", seconds);
    return;
  }
  if (seconds > kMaxStepSeconds) {
    log::warn("audio", "virtual device: step of {} s cut to {} s", seconds, kMaxStepSeconds);
    seconds = kMaxStepSeconds;
  }
  // A step of 0.01001 s owes 441.441 frames: 441 are mixed now and 0.441 is added to the next
  // step.
  const double owed = carry_ + seconds * AudioMixer::kSampleRate;
  auto frames = static_cast<std::uint64_t>(std::floor(owed + kFrameEpsilon));
  // Slightly negative when the epsilon lifted the count to the next whole frame; the next step
  // then owes that much less.
  carry_ = owed - static_cast<double>(frames);
  frames_ += frames;
  while (frames > 0) {
    const std::size_t chunk = std::min<std::uint64_t>(frames, kBlockFrames);
    mixer_.mix(std::span<float>(block_).first(chunk * AudioMixer::kChannels));
    frames -= chunk;
  }
}

}  // namespace engine
