#pragma once
// A sound source on a scene object (several may sit on one object). Disabling it stops it;
// enabling it plays again when playOnAwake is set. Positions are in seconds of the clip.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <span>

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;

  void setClip(AudioClipPtr clip);
  AudioClipPtr clip() const { return clip_; }

  // From the set time when stopped; from the start when already playing or paused.
  void play();
  void pause();
  void unPause();
  void stop();
  bool isPlaying() const;

  double time() const;
  void setTime(double seconds);

  void setLoop(bool loop);
  bool loop() const { return loop_; }
  void setVolume(float volume);
  float volume() const { return volume_; }
  void setPitch(float pitch);
  float pitch() const { return pitch_; }
  bool playOnAwake = false;

  // Over whatever the source plays; the scale may exceed 1 (the mix is limited).
  void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  size_t oneShotCount() const { return voice_.valid() ? voice_.oneShotCount() : 0; }
  // Spectrum of this source's output: 64 bins are what the game reads.
  bool spectrum(std::span<float> out) const;

  // A one-shot at a world position on a voice of its own.
  static void playClipAtPoint(World& world, AudioClipPtr clip, glm::vec3 position, float volume = 1.0f);

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  AudioVoice& voice();

  AudioVoice voice_;
  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  double pendingTime_ = 0.0;
};

}  // namespace engine
