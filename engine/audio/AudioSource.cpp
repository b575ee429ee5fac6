/*
 * Keeps a source's clip, loop, volume, pitch and start time in the component and copies them to a
 * mixer voice, which exists only once the component is created. Setters store the value first and
 * pass it on when the voice is there; voice() makes the voice on demand and hands it everything
 * stored. Playback calls made before creation reach a detached voice and do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

AudioVoice& AudioSource::voice() {
  if (!voice_.valid() && isCreated()) {
    voice_ = AudioSystem::of(world()).mixer().createVoice();
    // The clip goes first: setting it rewinds to 0, and seek() does nothing on a voice without a
    // clip.
    voice_.setClip(clip_);
    voice_.setLoop(loop_);
    voice_.setVolume(volume_);
    voice_.setPitch(pitch_);
    voice_.seek(pendingTime_);
  }
  return voice_;
}

void AudioSource::onCreate() { voice(); }

void AudioSource::onEnable() {
  if (playOnAwake && clip_) play();
}

// Also ends one-shots and rewinds, so a later enable with playOnAwake starts from 0.
void AudioSource::onDisable() { voice().stop(); }

void AudioSource::setClip(AudioClipPtr clip) {
  clip_ = std::move(clip);
  pendingTime_ = 0.0;
  if (voice_.valid()) voice_.setClip(clip_);
}

void AudioSource::play() {
  AudioVoice& v = voice();
  // Starting over must not cut the one-shots already sounding on this source.
  if (v.isPlaying() || v.isPaused()) v.seek(0.0);
  if (v.isPaused()) {
    v.resume();
  } else {
    v.play();
  }
}

void AudioSource::pause() { voice().pause(); }
void AudioSource::unPause() { voice().resume(); }
void AudioSource::stop() { voice().stop(); }
bool AudioSource::isPlaying() const { return voice_.valid() && voice_.isPlaying(); }

// Without a voice this is the time last set, neither clamped nor moving.
double AudioSource::time() const { return voice_.valid() ? voice_.position() : pendingTime_; }

void AudioSource::setTime(double seconds) {
  pendingTime_ = seconds;
  if (voice_.valid()) voice_.seek(seconds);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (voice_.valid()) voice_.setLoop(loop);
}

void AudioSource::setVolume(float volume) {
  volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
  if (voice_.valid()) voice_.setVolume(volume_);
}

void AudioSource::setPitch(float pitch) {
  pitch_ = pitch;
  if (voice_.valid()) voice_.setPitch(pitch);
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
  if (clip) voice().playOneShot(std::move(clip), volumeScale);
}

bool AudioSource::spectrum(std::span<float> out) const { return voice_.valid() && voice_.spectrum(out); }

void AudioSource::playClipAtPoint(World& world, AudioClipPtr clip, glm::vec3 position, float volume) {
  if (clip) AudioSystem::of(world).mixer().playClipAtPoint(std::move(clip), position, volume);
}

}  // namespace engine
