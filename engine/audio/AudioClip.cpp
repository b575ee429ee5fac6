/*
 * Builds immutable clips in two forms, decoded samples or compressed bytes, through one private
 * constructor. Both factories check the format first and return nullptr after logging a refusal. A
 * clip that exists therefore has one or two channels and a rate within the limits, which is why
 * lengthSeconds can divide by the rate.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::create(std::string name, int frequency, int channels,
                                                   std::vector<float> interleaved) {
  if (!checkFormat(name, frequency, channels)) return nullptr;
  // The format check must come first, as zero channels would make this a modulo by zero. Seven
  // stereo samples are refused, eight make four frames, and an empty vector passes as a clip of
  // zero frames.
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
  // Counted in the loop so that a damaged clip logs one line, not one per sample.
  if (bad > 0) log::warn("audio", "clip '{}': {} non-finite samples silenced", name, bad);
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  // The constructor is private, out of reach of std::make_shared, hence the plain new.
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), frequency, channels, frames, std::move(interleaved), nullptr));
}

std::shared_ptr<const AudioClip> AudioClip::createStreamed(
    std::string name, int frequency, int channels, std::size_t frames,
    std::shared_ptr<const std::vector<std::uint8_t>> encoded) {
  if (!checkFormat(name, frequency, channels)) return nullptr;
  // A non-null `encoded` is what marks a clip as streamed. The frame count is taken from the
  // caller unchecked against the bytes.
  if (!encoded || encoded->empty()) {
    log::warn("audio", "clip '{}': no bytes to stream", name);
    return nullptr;
  }
  return std::shared_ptr<const AudioClip>(
      new AudioClip(std::move(name), frequency, channels, frames, {}, std::move(encoded)));
}

bool AudioClip::checkFormat(const std::string& name, int frequency, int channels) {
  if (channels < 1 || channels > kMaxChannels) {
    log::warn("audio", "clip '{}': {} channels not supported (1 or 2)", name, channels);
    return false;
  }
  if (frequency < kMinFrequency || frequency > kMaxFrequency) {
    log::warn("audio", "clip '{}': sample rate {} Hz out of range", name, frequency);
    return false;
  }
  return true;
}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::size_t frames,
                     std::vector<float> interleaved,
                     std::shared_ptr<const std::vector<std::uint8_t>> encoded)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      frames_(frames),
      samples_(std::move(interleaved)),
      encoded_(std::move(encoded)) {}

}  // namespace engine
