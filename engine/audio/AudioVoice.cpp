/*
 * Turns calls on a voice handle into short changes or reads of its mixer slot. They lock the weak
 * reference to the mixer core, then its mutex, which mix() also takes, so a block is mixed with
 * the state wholly before or wholly after a change. A handle without a core falls through to a
 * no-op or a default. Clip streams are opened before the mutex is taken, and the slot goes back to
 * the core when the handle is destroyed or assigned over.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/MixerCore.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Runs `action` on the voice's slot under the mixer lock; nothing when the voice is detached.
template <class Action>
void withSlot(const std::weak_ptr<detail::MixerCore>& weak, std::uint32_t slot, Action&& action) {
  // Declared before the lock, so the mutex is released before this reference, which may be the
  // last one, lets the core go.
  const auto core = weak.lock();
  if (!core) return;
  std::lock_guard lock(core->mutex);
  action(core->slot(slot));
}

// Reads through `read` under the mixer lock; `fallback` when the voice is detached.
template <class T, class Read>
T readSlot(const std::weak_ptr<detail::MixerCore>& weak, std::uint32_t slot, T fallback, Read&& read) {
  const auto core = weak.lock();
  if (!core) return fallback;
  std::lock_guard lock(core->mutex);
  return read(core->slot(slot));
}

// Tests for NaN and infinity first, as std::clamp would let NaN through into the mix. A pitch of
// 12 becomes 8; a NaN pitch leaves the old one.
float clampOrKeep(float value, float low, float high, float keep, const char* what) {
  if (!std::isfinite(value)) {
    log::warn("audio", "voice {} {} ignored", what, value);
    return keep;
  }
  return std::clamp(value, low, high);
}

}  // namespace

AudioVoice::AudioVoice(std::weak_ptr<detail::MixerCore> core, std::uint32_t slot)
    : core_(std::move(core)), slot_(slot) {}

AudioVoice::~AudioVoice() { reset(); }

AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : core_(std::move(other.core_)), slot_(other.slot_) {
  other.core_.reset();
}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
  // Moving a voice onto itself would otherwise release its own slot and leave it detached.
  if (this != &other) {
    reset();
    core_ = std::move(other.core_);
    slot_ = other.slot_;
    other.core_.reset();
  }
  return *this;
}

void AudioVoice::reset() {
  if (const auto core = core_.lock()) {
    std::lock_guard lock(core->mutex);
    core->release(slot_);
  }
  // Detaching makes a second reset() do nothing: release() puts the slot on the free list, and
  // doing so twice would hand it to two voices.
  core_.reset();
}

bool AudioVoice::valid() const { return !core_.expired(); }

void AudioVoice::setClip(AudioClipPtr clip) {
  // Opened here, not in the mixing thread; the old stream is closed after the lock is let go.
  std::unique_ptr<detail::ClipStream> stream = detail::ClipStream::forClip(clip.get());
  withSlot(core_, slot_, [&](detail::VoiceSlot& s) {
    s.clip = std::move(clip);
    std::swap(s.stream, stream);
    s.playing = false;
    s.paused = false;
    s.position = 0.0;
  });
}

AudioClipPtr AudioVoice::clip() const {
  return readSlot(core_, slot_, AudioClipPtr(), [](detail::VoiceSlot& s) { return s.clip; });
}

void AudioVoice::play() {
  withSlot(core_, slot_, [](detail::VoiceSlot& s) {
    s.paused = false;
    s.playing = s.clip != nullptr;
  });
}

void AudioVoice::pause() {
  withSlot(core_, slot_, [](detail::VoiceSlot& s) {
    if (!s.silent()) s.paused = true;
  });
}

void AudioVoice::resume() {
  withSlot(core_, slot_, [](detail::VoiceSlot& s) { s.paused = false; });
}

void AudioVoice::stop() {
  withSlot(core_, slot_, [](detail::VoiceSlot& s) {
    s.playing = false;
    s.paused = false;
    s.position = 0.0;
    s.oneShots.clear();
  });
}

void AudioVoice::seek(double seconds) {
  if (!std::isfinite(seconds)) {
    log::warn("audio", "seek to {} ignored", seconds);
    return;
  }
  withSlot(core_, slot_, [&](detail::VoiceSlot& s) {
    if (!s.clip) return;
    const double frames = seconds * s.clip->frequency();
    // At 44100 Hz, 1.5 s is frame 66150. The end itself is allowed: from there the next mix ends a
    // playing one-time clip and wraps a looping one to 0.
    s.position = std::clamp(frames, 0.0, static_cast<double>(s.clip->sampleCount()));
  });
}

double AudioVoice::position() const {
  return readSlot(core_, slot_, 0.0, [](detail::VoiceSlot& s) {
    return s.clip ? s.position / s.clip->frequency() : 0.0;
  });
}

void AudioVoice::setLoop(bool loop) {
  withSlot(core_, slot_, [&](detail::VoiceSlot& s) { s.loop = loop; });
}

bool AudioVoice::loop() const {
  return readSlot(core_, slot_, false, [](detail::VoiceSlot& s) { return s.loop; });
}

void AudioVoice::setVolume(float volume) {
  withSlot(core_, slot_, [&](detail::VoiceSlot& s) {
    s.volume = clampOrKeep(volume, 0.0f, 1.0f, s.volume, "volume");
  });
}

float AudioVoice::volume() const {
  return readSlot(core_, slot_, 1.0f, [](detail::VoiceSlot& s) { return s.volume; });
}

void AudioVoice::setPitch(float pitch) {
  withSlot(core_, slot_, [&](detail::VoiceSlot& s) {
    s.pitch = clampOrKeep(pitch, 0.0f, kMaxPitch, s.pitch, "pitch");
  });
}

float AudioVoice::pitch() const {
  return readSlot(core_, slot_, 1.0f, [](detail::VoiceSlot& s) { return s.pitch; });
}

bool AudioVoice::isPlaying() const {
  // A pause leaves playing set, so resume() only has to clear paused for the clip to go on.
  return readSlot(core_, slot_, false, [](detail::VoiceSlot& s) { return s.playing && !s.paused; });
}

bool AudioVoice::isPaused() const {
  return readSlot(core_, slot_, false, [](detail::VoiceSlot& s) { return s.paused; });
}

void AudioVoice::playOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip) return;
  if (!std::isfinite(volumeScale) || volumeScale < 0.0f) {
    log::warn("audio", "one-shot '{}' with volume scale {} ignored", clip->name(), volumeScale);
    return;
  }
  std::unique_ptr<detail::ClipStream> stream = detail::ClipStream::forClip(clip.get());
  withSlot(core_, slot_, [&](detail::VoiceSlot& s) {
    if (s.oneShots.size() >= detail::MixerCore::kMaxOneShotsPerVoice) s.oneShots.erase(s.oneShots.begin());
    // The stream keeps a plain pointer to the clip, so the one-shot holds both and the clip stays
    // alive as long as it sounds.
    s.oneShots.push_back({std::move(clip), 0.0, volumeScale, std::move(stream)});
  });
}

std::size_t AudioVoice::oneShotCount() const {
  return readSlot(core_, slot_, std::size_t{0}, [](detail::VoiceSlot& s) { return s.oneShots.size(); });
}

bool AudioVoice::spectrum(std::span<float> out) const {
  const auto core = core_.lock();
  if (!core) {
    std::fill(out.begin(), out.end(), 0.0f);
    return false;
  }
  // The core takes the mixer lock itself, after its analyzer lock, so this does not go through
  // readSlot(), which would already hold the mixer lock.
  return core->spectrum(slot_, out);
}

}  // namespace engine
