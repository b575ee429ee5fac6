#pragma once
// Internal to the audio module: the frames of a streamed clip around the position a voice plays.
// A worker thread decodes ahead in small blocks (DecodeAhead); reading forward (at any pitch)
// takes its blocks in order, a jump (a seek, a loop back to the start) restarts it there. Past the
// end of the data it reads silence, so a clip always holds its announced number of frames.
//
// The block being played is read in place, where the worker decoded it; only the two frames
// either side of the border with the block before are copied, so interpolating across the
// border does not need the block already given back.
#include "engine/audio/AudioClip.h"
#include "engine/audio/DecodeAhead.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>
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
  // Valid until the next call.
  const float* frame(std::size_t frame) {
    const FrameRun held = run(frame);
    return held.data + (frame - held.first) * channels_;
  }
  // The frames held around `frame`, which is loaded as frame() loads it; valid until the next call.
  FrameRun run(std::size_t frame) {
    if (frame >= start_ && frame < end_) return {block_, start_, end_};
    if (hasSeam_ && frame + 1 == start_) return {seam_.data(), start_ - 1, start_ + 1};
    fill(frame);
    return {block_, start_, end_};
  }

 private:
  // Clips have one or two channels (AudioClip checks).
  static constexpr std::size_t kMaxChannels = 2;

  // Makes `frame` one of the block held.
  void fill(std::size_t frame);
  // Takes the next block in order; past the end of the clip, silence at `frame`.
  void takeNext(std::size_t frame);

  const AudioClip* clip_;
  std::size_t channels_;
  std::unique_ptr<DecodeAhead> ahead_;
  const float* block_ = nullptr;  // frames [start_, end_), in place in ahead_'s ring; none yet
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  // Frames start_ - 1 and start_, when hasSeam_: the block before start_ is given back.
  std::array<float, 2 * kMaxChannels> seam_{};
  bool hasSeam_ = false;
  std::vector<float> silence_;  // one frame
};

}  // namespace engine::detail
