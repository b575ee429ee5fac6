#pragma once
// Where the mix goes: a real output (OpenAlAudioDevice) or the game clock (VirtualAudioDevice).
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // For logs: "virtual", "OpenAL: <device>".
  [[nodiscard]] virtual std::string name() const = 0;

  // Called once per frame with the frame's unscaled delta. A clocked device mixes exactly that
  // much audio now; a real device plays on its own clock and ignores it.
  virtual void advance(double seconds) = 0;
};

enum class AudioOutput { Real, Virtual };

// The device for `wanted`; a real device that cannot be opened falls back to the virtual one
// (the reason is logged). `mixer` must outlive the device.
[[nodiscard]] std::unique_ptr<AudioDevice> openAudioDevice(AudioMixer& mixer, AudioOutput wanted);

}  // namespace engine
