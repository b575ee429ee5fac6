#pragma once
// Internal to the audio module: a worker thread that decodes one streamed clip ahead of the voice
// playing it, in blocks of kBlockFrames, into a ring of at most kBlocksAhead blocks.
//
// The consumer (the mixer, under its lock) takes blocks in order with next() and reads each in
// place, in the ring, until it takes the next; when the worker has not got that far yet, next()
// waits for it. A jump (seek, loop) calls restart(), which drops what was decoded ahead and has
// the worker seek. The samples handed out do not depend on how far ahead the worker was, so a
// headless run stays the same run after run.
//
// Past the end of the data, or once the decoder failed, blocks read as silence, so the clip
// always holds its announced number of frames. Every buffer is made up front: taking blocks
// does not allocate.
#include "engine/audio/Mp3Stream.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace engine::detail {

class DecodeAhead {
 public:
  // About one MP3 frame: the first block after a jump comes quickly.
  static constexpr std::size_t kBlockFrames = 1024;
  // About 1.5 s of a 44.1 kHz song. A headless run plays a song a hundred times faster than
  // real time or more, so this is what covers the worker waiting for a core on a busy machine
  // (at 16 blocks the mixer caught up with it and waited, every few hundred blocks).
  static constexpr std::size_t kBlocksAhead = 64;

  // Decoding starts at frame 0 at once. `decoder` may be null (silence); `name` is for logs.
  DecodeAhead(std::unique_ptr<Mp3Stream> decoder, std::size_t channels, std::size_t frames, std::string name);
  // Stops the worker; a block being decoded is finished first.
  ~DecodeAhead();
  DecodeAhead(const DecodeAhead&) = delete;
  DecodeAhead& operator=(const DecodeAhead&) = delete;

  // Blocks from now on start at `frame` (below the clip's frame count). The block held is given
  // back: it is not to be read any more.
  void restart(std::size_t frame);
  // Gives back the block held and hands out the next one's interleaved samples, read in place
  // until the next call of next() or restart(): kBlockFrames frames, fewer for the clip's last
  // block, none past the end.
  std::span<const float> next();

 private:
  struct Block {
    std::vector<float> samples;
    std::size_t frames = 0;
  };

  void run();
  void decode(std::size_t from, std::size_t frames, bool seek, Block& into);

  const std::size_t channels_;
  const std::size_t frames_;
  const std::string name_;
  std::unique_ptr<Mp3Stream> decoder_;  // the worker's alone once it runs

  std::mutex mutex_;
  std::condition_variable readyWake_;  // a block was published
  std::condition_variable spaceWake_;  // the worker has room or a restart
  std::array<Block, kBlocksAhead> ring_;
  std::size_t head_ = 0;      // oldest published block
  std::size_t count_ = 0;     // published blocks, the one held included
  bool held_ = false;         // the block at head_ is being read by the consumer
  std::size_t position_ = 0;  // first frame of the block the worker decodes next
  std::size_t taken_ = 0;     // first frame of the block next() hands out next
  std::uint64_t generation_ = 0;
  bool seekPending_ = false;
  bool stopping_ = false;
  Block scratch_;       // the worker decodes here, outside the lock
  std::thread thread_;  // last: starts after everything above exists
};

}  // namespace engine::detail
