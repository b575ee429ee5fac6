#pragma once
// One sound source: a clip with play/pause/resume/stop, a read/write position, loop, volume and
// pitch, plus one-shots layered on top. The handle owns its slot in the mixer; a default-made
// (or moved-from) voice, or one that outlived its mixer, ignores every call and reads defaults.
//
// All calls are for the main thread; they take effect from the next block the device mixes.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>

namespace engine {

namespace detail {
class MixerCore;
}

class AudioVoice {
 public:
  static constexpr float kMaxPitch = 8.0f;

  AudioVoice() = default;
  ~AudioVoice();
  AudioVoice(AudioVoice&& other) noexcept;
  AudioVoice& operator=(AudioVoice&& other) noexcept;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // False for a default-made or moved-from voice, or once the mixer is gone.
  [[nodiscard]] bool valid() const;

  // Stops the voice's own clip and rewinds to 0; one-shots already sounding carry on.
  void setClip(AudioClipPtr clip);
  [[nodiscard]] AudioClipPtr clip() const;

  // Plays the clip from the current position (0 after stop(), after a clip ran out, or after
  // setClip()). While playing this does nothing; while paused it resumes.
  void play();
  // Holds the clip and every one-shot of this voice where they are.
  void pause();
  // Continues from the paused point; does nothing unless paused.
  void resume();
  // Silences the clip and every one-shot, and rewinds to 0.
  void stop();

  // Position of the voice's own clip in seconds; clamped to [0, length]. Works in any state.
  void seek(double seconds);
  [[nodiscard]] double position() const;

  void setLoop(bool loop);
  [[nodiscard]] bool loop() const;
  // Clamped to [0, 1]; applies to the clip and to one-shots.
  void setVolume(float volume);
  [[nodiscard]] float volume() const;
  // Playback rate, clamped to [0, kMaxPitch]; the position advances by pitch seconds per second.
  void setPitch(float pitch);
  [[nodiscard]] float pitch() const;

  // True while the voice's own clip plays (not paused, not ended). One-shots do not count.
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] bool isPaused() const;

  // Plays `clip` once from its start over whatever this voice is doing, at volume * scale; the
  // scale may exceed 1. Several one-shots overlap; beyond 32 the oldest is dropped.
  void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  // One-shots of this voice still sounding.
  [[nodiscard]] std::size_t oneShotCount() const;

  // Spectrum of channel 0 of this voice's output (see SpectrumAnalyzer for bins and scaling).
  // The first read starts recording the voice, so it reads silence. False for a bad bin count.
  bool spectrum(std::span<float> out) const;

 private:
  friend class AudioMixer;
  AudioVoice(std::weak_ptr<detail::MixerCore> core, std::uint32_t slot);
  void reset();

  std::weak_ptr<detail::MixerCore> core_;
  std::uint32_t slot_ = 0;
};

}  // namespace engine
