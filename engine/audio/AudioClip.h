#pragma once
// Decoded audio: immutable interleaved float PCM shared by every voice that plays it.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kMaxChannels = 2;
  static constexpr int kMinFrequency = 1000;
  static constexpr int kMaxFrequency = 384000;

  // Checks the format (1 or 2 channels, a plausible rate, whole frames) and logs on refusal.
  // Non-finite samples become silence so one bad value cannot poison the mix.
  [[nodiscard]] static std::shared_ptr<const AudioClip> create(std::string name, int frequency,
                                                               int channels,
                                                               std::vector<float> interleaved);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Frames per channel (a stereo frame is one left and one right sample).
  std::size_t sampleCount() const { return frames_; }
  double lengthSeconds() const { return static_cast<double>(frames_) / frequency_; }
  std::span<const float> interleaved() const { return samples_; }
  // Sample of `channel` in `frame`; both must be in range.
  float sample(std::size_t frame, int channel) const {
    return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
  }

 private:
  AudioClip(std::string name, int frequency, int channels, std::vector<float> interleaved);

  std::string name_;
  int frequency_;
  int channels_;
  std::size_t frames_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// What a decoder gives back: a clip, or the reason there is none.
struct AudioDecodeResult {
  AudioClipPtr clip;
  std::string error;

  explicit operator bool() const { return clip != nullptr; }
};

}  // namespace engine
