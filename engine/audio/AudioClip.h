#pragma once
// Audio shared by every voice that plays it: immutable interleaved float PCM, or, for a streamed
// clip (songs), the compressed bytes the mixer decodes while the clip plays.
#include <cstddef>
#include <cstdint>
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
  // A clip whose `frames` (per channel) are decoded from `encoded` MP3 bytes while it plays.
  [[nodiscard]] static std::shared_ptr<const AudioClip> createStreamed(
      std::string name, int frequency, int channels, std::size_t frames,
      std::shared_ptr<const std::vector<std::uint8_t>> encoded);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Frames per channel (a stereo frame is one left and one right sample).
  std::size_t sampleCount() const { return frames_; }
  double lengthSeconds() const { return static_cast<double>(frames_) / frequency_; }
  // True for a clip decoded while it plays; its interleaved() is empty.
  bool streamed() const { return encoded_ != nullptr; }
  const std::shared_ptr<const std::vector<std::uint8_t>>& encoded() const { return encoded_; }
  std::span<const float> interleaved() const { return samples_; }
  // Sample of `channel` in `frame` of a decoded clip; both must be in range.
  float sample(std::size_t frame, int channel) const {
    return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
  }

 private:
  AudioClip(std::string name, int frequency, int channels, std::size_t frames,
            std::vector<float> interleaved, std::shared_ptr<const std::vector<std::uint8_t>> encoded);
  static bool checkFormat(const std::string& name, int frequency, int channels);

  std::string name_;
  int frequency_;
  int channels_;
  std::size_t frames_;
  std::vector<float> samples_;
  std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// What a decoder gives back: a clip, or the reason there is none.
struct AudioDecodeResult {
  AudioClipPtr clip;
  std::string error;

  explicit operator bool() const { return clip != nullptr; }
};

}  // namespace engine
