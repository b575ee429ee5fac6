#pragma once
// A few worker threads that read and decode asset files. A frame that asks for many assets gets
// them decoded side by side, and the decoding overlaps the rest of the frame; the caller still
// finishes each load on the main thread, in its own order, by waiting on the result.
//
// Threads start with the first job. Jobs not started when the pool goes are dropped (nobody
// waits for them any more); a running one is finished first.
#include "engine/assets/Asset.h"
#include "engine/core/BackgroundWorker.h"

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class DecodePool {
 public:
  struct Decoded {
    AssetPtr asset;
    std::string error;  // empty when `asset` was made
  };
  // Turns a file's bytes into an asset; runs on a worker, so it must not touch main-thread state.
  using Decode = std::function<Decoded(const std::vector<std::uint8_t>& bytes)>;

  explicit DecodePool(size_t threads);
  DecodePool(const DecodePool&) = delete;
  DecodePool& operator=(const DecodePool&) = delete;

  // Reads `file` and decodes it on a worker. `unreadable` is the error when the file cannot be read.
  [[nodiscard]] std::shared_future<Decoded> submit(std::filesystem::path file, std::string unreadable, Decode decode);

  // One thread fewer than the machine has, two to four.
  [[nodiscard]] static size_t defaultThreads();

 private:
  const size_t threads_;
  size_t next_ = 0;
  std::vector<std::unique_ptr<BackgroundWorker>> workers_;
};

}  // namespace engine
