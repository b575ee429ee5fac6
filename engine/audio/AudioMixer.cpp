/*
 * A front for MixerCore, which holds the voices, the listener position and the frame count.
 * Methods that touch this state directly do so under the core's mutex, while mix and spectrum hand
 * over to the core without locking here. Each voice handle is given the shared core and its slot.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/MixerCore.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The rate is declared in both classes; a mismatch stops the build.
static_assert(AudioMixer::kSampleRate == detail::MixerCore::kSampleRate);

AudioMixer::AudioMixer() : core_(std::make_shared<detail::MixerCore>()) {}

AudioMixer::~AudioMixer() = default;

AudioVoice AudioMixer::createVoice() {
  std::lock_guard lock(core_->mutex);
  return AudioVoice(core_, core_->allocate());
}

void AudioMixer::playClipAtPoint(AudioClipPtr clip, glm::vec3 position, float volume) {
  if (!clip) return;
  // Checked before the clamp below, which would let a NaN volume through.
  if (!std::isfinite(volume) || !std::isfinite(position.x) || !std::isfinite(position.y) ||
      !std::isfinite(position.z)) {
    log::warn("audio", "positional clip '{}' with non-finite volume or position ignored", clip->name());
    return;
  }
  // Created before locking, so that setting up a stream does not hold the mutex.
  std::unique_ptr<detail::ClipStream> stream = detail::ClipStream::forClip(clip.get());
  std::lock_guard lock(core_->mutex);
  // Counting and allocating under one lock keeps two callers from both taking the last free place.
  if (core_->temporaryCount() >= detail::MixerCore::kMaxTemporaryVoices) {
    log::debug("audio", "positional clip '{}' dropped: too many playing", clip->name());
    return;
  }
  detail::VoiceSlot& slot = core_->slot(core_->allocate());
  slot.temporary = true;
  slot.clip = std::move(clip);
  slot.stream = std::move(stream);
  slot.volume = std::clamp(volume, 0.0f, 1.0f);
  slot.worldPosition = position;
  slot.playing = true;
}

void AudioMixer::setListenerPosition(glm::vec3 position) {
  std::lock_guard lock(core_->mutex);
  core_->listener = position;
}

void AudioMixer::mix(std::span<float> out) { core_->mix(out); }

std::uint64_t AudioMixer::framesMixed() const {
  std::lock_guard lock(core_->mutex);
  return core_->framesMixed;
}

std::size_t AudioMixer::soundingCount() const {
  std::lock_guard lock(core_->mutex);
  return core_->sounding();
}

bool AudioMixer::spectrum(std::span<float> out) const { return core_->spectrum(std::nullopt, out); }

}  // namespace engine
