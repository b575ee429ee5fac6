#include "engine/audio/ClipStream.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::detail {

ClipStream::ClipStream(const AudioClip& clip)
    : clip_(&clip), channels_(static_cast<std::size_t>(clip.channels())) {
  std::string error;
  std::unique_ptr<Mp3Stream> decoder = Mp3Stream::open(clip.encoded(), error);
  if (!decoder) log::warn("audio", "clip '{}' cannot be streamed ({}); it plays as silence", clip.name(), error);
  ahead_ = std::make_unique<DecodeAhead>(std::move(decoder), channels_, clip.sampleCount(), clip.name());
  // The kept frame plus two blocks is the most the window ever holds.
  window_.reserve((2 * kBlockFrames + 1) * channels_);
}

void ClipStream::fill(std::size_t frame) {
  if (frame >= start_ && frame < end_ + kBlockFrames) {
    // Forward: keep the frame before the one asked for, so interpolating between them does not
    // jump back.
    const std::size_t keep = std::clamp(frame == 0 ? frame : frame - 1, start_, end_);
    window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>((keep - start_) * channels_));
    start_ = keep;
  } else {
    window_.clear();
    start_ = end_ = frame;
    ahead_->restart(frame);
  }
  while (end_ <= frame) {
    const std::size_t got = ahead_->next(window_);
    if (got == 0) {
      // Asked past the end: silence up to the frame.
      window_.resize((frame + 1 - start_) * channels_, 0.0f);
      end_ = frame + 1;
      break;
    }
    end_ += got;
  }
}

}  // namespace engine::detail
