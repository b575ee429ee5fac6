#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::create(std::string name, int frequency, int channels,
                                                   std::vector<float> interleaved) {
  if (channels < 1 || channels > kMaxChannels) {
    log::warn("audio", "clip '{}': {} channels not supported (1 or 2)", name, channels);
    return nullptr;
  }
  if (frequency < kMinFrequency || frequency > kMaxFrequency) {
    log::warn("audio", "clip '{}': sample rate {} Hz out of range", name, frequency);
    return nullptr;
  }
  if (interleaved.size() % static_cast<std::size_t>(channels) != 0) {
    log::warn("audio", "clip '{}': {} samples is not a whole number of {}-channel frames", name,
              interleaved.size(), channels);
    return nullptr;
  }
  std::size_t bad = 0;
  for (float& value : interleaved) {
    if (!std::isfinite(value)) {
      value = 0.0f;
      ++bad;
    }
  }
  if (bad > 0) log::warn("audio", "clip '{}': {} non-finite samples silenced", name, bad);
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), frequency, channels, std::move(interleaved)));
}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> interleaved)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      frames_(interleaved.size() / static_cast<std::size_t>(channels)),
      samples_(std::move(interleaved)) {}

}  // namespace engine
