#pragma once
// The World's audio: one mixer and its output device (the real one in a window, the clocked
// virtual one headless and in tests), advanced once per frame in the audio stage.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

#include <memory>

namespace engine {

class World;

class AudioSystem {
 public:
  explicit AudioSystem(AudioOutput output = AudioOutput::Virtual);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The World's system; made with the virtual device on first use unless the application
  // made one already.
  static AudioSystem& of(World& world);

  AudioMixer& mixer() { return mixer_; }
  AudioDevice& device() { return *device_; }
  void advance(double seconds) { device_->advance(seconds); }

 private:
  AudioMixer mixer_;                      // outlives the device
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
