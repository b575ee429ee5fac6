/*
 * Tries the real output when it is wanted and otherwise, or when opening fails, returns the
 * virtual device, so the caller always gets a device.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/audio/VirtualAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> openAudioDevice(AudioMixer& mixer, AudioOutput wanted) {
  if (wanted == AudioOutput::Real) {
    if (auto device = OpenAlAudioDevice::open(mixer)) return device;
    log::info("audio", "falling back to the virtual clocked audio device");
  }
  return std::make_unique<VirtualAudioDevice>(mixer);
}

}  // namespace engine
