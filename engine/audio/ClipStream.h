#pragma once
// Internal to the audio module: the frames of a streamed clip around the position a voice plays.
// A worker thread decodes ahead in small blocks (DecodeAhead); reading forward (at any pitch)
// takes its blocks in order, a jump (a seek, a loop back to the start) restarts it there. Past the
// end of the data it reads silence, so a clip always holds its announced number of frames.
#include "engine/audio/AudioClip.h"
#include "engine/audio/DecodeAhead.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::detail {

// Frames [first, end) of a clip, stored one after another from `data` (frame `first` first).
struct FrameRun {
  const float* data;
  std::size_t first;
  std::size_t end;
};

class ClipStream {
 public:
  static constexpr std::size_t kBlockFrames = DecodeAhead::kBlockFrames;

  // An unreadable clip reads as silence (logged once here).
  explicit ClipStream(const AudioClip& clip);
  // A stream for a streamed clip; nullptr for a decoded clip or none.
  [[nodiscard]] static std::unique_ptr<ClipStream> forClip(const AudioClip* clip) {
    return clip != nullptr && clip->streamed() ? std::make_unique<ClipStream>(*clip) : nullptr;
  }

  [[nodiscard]] const AudioClip* clip() const { return clip_; }
  // The samples of `frame` (channels() floats); `frame` must be below the clip's sampleCount().
  const float* frame(std::size_t frame) {
    if (frame < start_ || frame >= end_) fill(frame);
    return &window_[(frame - start_) * channels_];
  }
  // The frames held around `frame`, which is loaded as frame() loads it; valid until the next call.
  FrameRun run(std::size_t frame) {
    if (frame < start_ || frame >= end_) fill(frame);
    return {window_.data(), start_, end_};
  }

 private:
  void fill(std::size_t frame);

  const AudioClip* clip_;
  std::size_t channels_;
  std::unique_ptr<DecodeAhead> ahead_;
  std::vector<float> window_;  // frames [start_, end_); its capacity is made up front
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

}  // namespace engine::detail
