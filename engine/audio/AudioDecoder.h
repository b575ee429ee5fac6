#pragma once
// Decodes clips on a worker thread and hands each result to the main thread.
#include "engine/audio/AudioClip.h"
#include "engine/core/BackgroundWorker.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class MainThreadQueue;

// WAV when the bytes start with a RIFF/WAVE header, MP3 otherwise; a long MP3 (a song) becomes a
// streamed clip. Thread-safe.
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
  MainThreadQueue& queue_;
  BackgroundWorker worker_{BackgroundWorker::OnStop::DropQueued};
};

}  // namespace engine
