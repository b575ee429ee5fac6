#include "engine/audio/ClipStream.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::detail {

ClipStream::ClipStream(const AudioClip& clip)
    : clip_(&clip), channels_(static_cast<std::size_t>(clip.channels())) {
  std::string error;
  decoder_ = Mp3Stream::open(clip.encoded(), error);
  if (!decoder_) log::warn("audio", "clip '{}' cannot be streamed ({}); it plays as silence", clip.name(), error);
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
    if (decoded_ != frame) {
      if (decoder_ && !decoder_->seek(frame)) {
        log::warn("audio", "clip '{}': seek to frame {} failed; it plays as silence", clip_->name(), frame);
        decoder_.reset();
      }
      decoded_ = frame;
    }
  }
  decodeUntil(std::min(frame + kBlockFrames, clip_->sampleCount()));
}

void ClipStream::decodeUntil(std::size_t end) {
  if (end <= end_) return;
  const std::size_t frames = end - end_;
  const std::size_t from = window_.size();
  window_.resize(from + frames * channels_, 0.0f);
  const std::size_t got = decoder_ ? decoder_->read({window_.data() + from, frames * channels_}) : 0;
  // Short data reads as the silence already in place.
  decoded_ += got;
  end_ = end;
  if (got < frames) decoded_ = end_ + 1;  // never trust the decoder's place again: seek next time
}

}  // namespace engine::detail
