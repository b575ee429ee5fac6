#pragma once
// Completions from other threads (HTTP, file appends, audio decoding) are posted here and run
// on the main thread at one fixed point of the frame (see engine/app/FrameLoop.h).
#include <functional>
#include <mutex>
#include <source_location>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // Thread-safe; may be called from any thread, also from a task being drained. `origin`
  // names the task in the log when it throws.
  void post(Task task, std::source_location origin = std::source_location::current());

  // Runs every task posted before the call, in posting order. Tasks posted while draining
  // wait for the next drain, so a task that re-posts itself cannot stall the frame. A task
  // that throws is logged with its origin and the drain goes on with the next.
  // Returns the number of tasks run.
  size_t drain();

  size_t pending() const;

 private:
  struct Posted {
    Task task;
    std::source_location origin;
  };

  mutable std::mutex mutex_;
  std::vector<Posted> tasks_;
};

}  // namespace engine
