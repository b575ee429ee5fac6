#pragma once
// Mixes on the game clock instead of a sound card: advance(seconds) mixes exactly that many
// 44100 Hz frames (fractions carry over), so song positions in headless runs and tests depend
// only on the frames stepped. The output is discarded.
#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <vector>

namespace engine {

class VirtualAudioDevice final : public AudioDevice {
 public:
  // One call never mixes more than this; a longer step is cut with a warning.
  static constexpr double kMaxStepSeconds = 60.0;

  explicit VirtualAudioDevice(AudioMixer& mixer);

  std::string name() const override { return "virtual"; }
  void advance(double seconds) override;

  // Frames this device has mixed.
  [[nodiscard]] std::uint64_t frames() const { return frames_; }

 private:
  AudioMixer& mixer_;
  double carry_ = 0.0;  // fraction of a frame owed to the next advance
  std::uint64_t frames_ = 0;
  std::vector<float> block_;
};

}  // namespace engine
