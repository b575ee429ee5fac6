#include "engine/audio/ClipStream.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::detail {

ClipStream::ClipStream(const AudioClip& clip)
    : clip_(&clip), channels_(static_cast<std::size_t>(clip.channels())), silence_(channels_, 0.0f) {
  std::string error;
  std::unique_ptr<Mp3Stream> decoder = Mp3Stream::open(clip.encoded(), error);
  if (!decoder) log::warn("audio", "clip '{}' cannot be streamed ({}); it plays as silence", clip.name(), error);
  ahead_ = std::make_unique<DecodeAhead>(std::move(decoder), channels_, clip.sampleCount(), clip.name());
}

void ClipStream::fill(std::size_t frame) {
  // Forward (from the start, too: the worker begins at frame 0): take the blocks in order.
  if (frame >= start_ && frame < end_ + kBlockFrames) {
    while (end_ <= frame) takeNext(frame);
    return;
  }
  ahead_->restart(frame);
  block_ = nullptr;  // given back
  hasSeam_ = false;
  start_ = end_ = frame;
  takeNext(frame);
}

void ClipStream::takeNext(std::size_t frame) {
  // The last frame of the block left stays readable, so interpolating from it does not jump back.
  const bool seam = block_ != nullptr;
  if (seam) std::copy_n(block_ + (end_ - 1 - start_) * channels_, channels_, seam_.begin());
  const std::span<const float> next = ahead_->next();
  const std::size_t after = end_;
  if (next.empty()) {
    block_ = silence_.data();
    start_ = std::max(frame, after);
    end_ = start_ + 1;
  } else {
    block_ = next.data();
    start_ = after;
    end_ = start_ + next.size() / channels_;
  }
  hasSeam_ = seam && start_ == after;
  if (hasSeam_) std::copy_n(block_, channels_, seam_.begin() + static_cast<std::ptrdiff_t>(channels_));
}

}  // namespace engine::detail
