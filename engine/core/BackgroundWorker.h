#pragma once
// One worker thread running posted jobs in order. Jobs post their results to the main-thread
// queue themselves. On destruction the worker either finishes every job it was given (file
// writes must not be lost) or drops those not started (decoding nobody waits for any more).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundWorker {
 public:
  enum class OnStop { FinishQueued, DropQueued };

  explicit BackgroundWorker(OnStop onStop);
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  void post(std::function<void()> job);
  // Jobs posted and not finished yet (queued plus the one running).
  [[nodiscard]] size_t pending() const;

 private:
  void run();

  const OnStop onStop_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  size_t running_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: starts after everything above exists
};

}  // namespace engine
