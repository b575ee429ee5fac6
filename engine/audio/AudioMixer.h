#pragma once
// Mixes every voice into 44100 Hz interleaved stereo, through a soft limiter, for an
// AudioDevice. Voices are created here and controlled through their AudioVoice handles.
//
// Threads: mix() runs on the device's thread (or inside VirtualAudioDevice::advance); every
// other call belongs to the main thread. Shared state sits behind one mutex held for one block
// at a time. Destroy the device before the mixer.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>

namespace engine {

class AudioMixer {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // A voice with no clip, volume 1, pitch 1, not looping, stopped.
  [[nodiscard]] AudioVoice createVoice();

  // Plays `clip` once at a world position on a voice of its own that frees itself when done.
  // Volume falls off as 1/distance from the listener beyond 1 unit, to silence at 500 units.
  // At most 64 play at once; further calls are dropped with a debug line.
  void playClipAtPoint(AudioClipPtr clip, glm::vec3 position, float volume = 1.0f);
  void setListenerPosition(glm::vec3 position);

  // Device side: fills `out` with out.size() / 2 stereo frames, every sample in [-1, 1].
  void mix(std::span<float> out);

  // Frames mixed so far: the audio clock.
  [[nodiscard]] std::uint64_t framesMixed() const;
  // Clips (voices' own and one-shots) sounding now.
  [[nodiscard]] std::size_t soundingCount() const;

  // Spectrum of channel 0 of the mixed output (see SpectrumAnalyzer for bins and scaling).
  // False (and zeros) when out.size() is not a power of two in [2, 4096].
  bool spectrum(std::span<float> out) const;

 private:
  std::shared_ptr<detail::MixerCore> core_;
};

}  // namespace engine
