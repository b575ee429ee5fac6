#pragma once
// Decodes clips on a worker thread and hands each result to the main thread.
#include "engine/audio/AudioClip.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue;

// WAV when the bytes start with a RIFF/WAVE header, MP3 otherwise. Thread-safe.
[[nodiscard]] AudioDecodeResult decodeAudio(std::span<const std::uint8_t> bytes, std::string name);

class AudioDecoder {
 public:
  using Done = std::function<void(AudioDecodeResult)>;

  // `queue` must outlive the decoder.
  explicit AudioDecoder(MainThreadQueue& queue);
  // Finishes the job being decoded, drops the ones still waiting (their callbacks never run).
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;

  // Decodes in submission order; `done` runs on the main thread when the queue is drained,
  // with the clip or the error (already logged).
  void decode(std::vector<std::uint8_t> bytes, std::string name, Done done);

  // Jobs submitted and not yet posted to the queue.
  [[nodiscard]] std::size_t pending() const;

 private:
  struct Job {
    std::vector<std::uint8_t> bytes;
    std::string name;
    Done done;
  };

  void run();

  MainThreadQueue& queue_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::size_t busy_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
