#include "engine/audio/DecodeAhead.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine::detail {
namespace {

// The worker sleeps on a full ring until half of it was played, so it wakes once per several
// blocks rather than once per block.
constexpr std::size_t kRefillAt = DecodeAhead::kBlocksAhead / 2;

}  // namespace

DecodeAhead::DecodeAhead(std::unique_ptr<Mp3Stream> decoder, std::size_t channels, std::size_t frames,
                         std::string name)
    : channels_(channels), frames_(frames), name_(std::move(name)), decoder_(std::move(decoder)) {
  for (Block& block : ring_) block.samples.reserve(kBlockFrames * channels_);
  scratch_.samples.reserve(kBlockFrames * channels_);
  thread_ = std::thread([this] { run(); });
}

DecodeAhead::~DecodeAhead() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  spaceWake_.notify_one();
  thread_.join();
}

void DecodeAhead::restart(std::size_t frame) {
  {
    std::lock_guard lock(mutex_);
    ++generation_;
    count_ = 0;
    held_ = false;
    position_ = taken_ = std::min(frame, frames_);
    seekPending_ = true;
  }
  spaceWake_.notify_one();
}

std::span<const float> DecodeAhead::next() {
  std::unique_lock lock(mutex_);
  // The worker fills the slot after the last published one, so the held block (counted) is never
  // written while it is read.
  if (held_) {
    head_ = (head_ + 1) % kBlocksAhead;
    --count_;
    held_ = false;
  }
  if (taken_ >= frames_) return {};
  readyWake_.wait(lock, [&] { return count_ > 0; });
  const Block& block = ring_[head_];
  held_ = true;
  taken_ += block.frames;
  const bool wake = count_ <= kRefillAt;
  lock.unlock();
  if (wake) spaceWake_.notify_one();
  return {block.samples.data(), block.frames * channels_};
}

void DecodeAhead::run() {
  std::unique_lock lock(mutex_);
  bool refilling = true;
  for (;;) {
    spaceWake_.wait(lock, [&] {
      if (count_ <= kRefillAt) refilling = true;
      return stopping_ || seekPending_ || (refilling && count_ < kBlocksAhead && position_ < frames_);
    });
    if (stopping_) return;
    const std::uint64_t generation = generation_;
    const std::size_t from = position_;
    const std::size_t frames = std::min(kBlockFrames, frames_ - from);
    const bool seek = std::exchange(seekPending_, false);
    lock.unlock();
    decode(from, frames, seek, scratch_);
    lock.lock();
    if (generation != generation_) continue;  // a restart came meanwhile: it seeks next
    Block& slot = ring_[(head_ + count_) % kBlocksAhead];
    std::swap(slot.samples, scratch_.samples);
    slot.frames = frames;
    ++count_;
    position_ = from + frames;
    if (count_ == kBlocksAhead) refilling = false;
    readyWake_.notify_one();
  }
}

void DecodeAhead::decode(std::size_t from, std::size_t frames, bool seek, Block& into) {
  if (seek && decoder_ && !decoder_->seek(from)) {
    log::warn("audio", "clip '{}': seek to frame {} failed; it plays as silence", name_, from);
    decoder_.reset();
  }
  into.samples.resize(frames * channels_);
  const std::size_t got = decoder_ ? decoder_->read(into.samples) : 0;
  // Short data reads as silence; the next block reads on from wherever the decoder stands.
  std::fill(into.samples.begin() + static_cast<std::ptrdiff_t>(std::min(got, frames) * channels_), into.samples.end(), 0.0f);
  into.frames = frames;
}

}  // namespace engine::detail
