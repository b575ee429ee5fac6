#include "engine/audio/AudioDecoder.h"

#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

AudioDecodeResult decodeAudio(std::span<const std::uint8_t> bytes, std::string name) {
  if (looksLikeWav(bytes)) return decodeWav(bytes, std::move(name));
  return decodeMp3(bytes, std::move(name));
}

AudioDecoder::AudioDecoder(MainThreadQueue& queue) : queue_(queue), worker_([this] { run(); }) {}

AudioDecoder::~AudioDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void AudioDecoder::decode(std::vector<std::uint8_t> bytes, std::string name, Done done) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(bytes), std::move(name), std::move(done)});
  }
  wake_.notify_one();
}

std::size_t AudioDecoder::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + busy_;
}

void AudioDecoder::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = 1;
    }
    AudioDecodeResult result = decodeAudio(job.bytes, job.name);
    if (job.done) {
      queue_.post([done = std::move(job.done), result = std::move(result)]() mutable {
        done(std::move(result));
      });
    }
    std::lock_guard lock(mutex_);
    busy_ = 0;
  }
}

}  // namespace engine
