/*
 * Spreads read-and-decode jobs over a few background workers in turn and hands each result back
 * through a shared future. Each submit adds one worker until the limit is reached.
 */
#include "engine/assets/DecodePool.h"

#include "engine/io/Files.h"

#include <algorithm>
#include <thread>

namespace engine {

DecodePool::DecodePool(size_t threads) : threads_(std::max<size_t>(1, threads)) {}

size_t DecodePool::defaultThreads() {
  // The call may report 0 when the count is unknown; 0 or 1 core ends at 2, 4 cores give 3, 16
  // give 4.
  const size_t cores = std::thread::hardware_concurrency();
  return std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 2, 4);
}

std::shared_future<DecodePool::Decoded> DecodePool::submit(std::filesystem::path file, std::string unreadable,
                                                          Decode decode) {
  if (workers_.size() < threads_) {
    workers_.push_back(std::make_unique<BackgroundWorker>(BackgroundWorker::OnStop::DropQueued));
  }
  // std::promise is move-only, so sharing it keeps the job copyable.
  auto promise = std::make_shared<std::promise<Decoded>>();
  std::shared_future<Decoded> result = promise->get_future().share();
  // While the pool grows, the newest worker gets the job: on the third submit next_ is 2 and 2 % 3
  // picks index 2.
  BackgroundWorker& worker = *workers_[next_++ % workers_.size()];
  worker.post([promise, file = std::move(file), unreadable = std::move(unreadable), decode = std::move(decode)] {
    const auto bytes = files::readBytes(file);
    promise->set_value(bytes ? decode(*bytes) : Decoded{nullptr, unreadable});
  });
  return result;
}

}  // namespace engine
