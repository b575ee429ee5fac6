#pragma once
// Completions from other threads (HTTP, file appends, audio decoding) are posted here and run
// on the main thread at one fixed point of the frame (see engine/app/FrameLoop.h).
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // Thread-safe; may be called from any thread, also from a task being drained.
  void post(Task task);

  // Runs every task posted before the call, in posting order. Tasks posted while draining
  // wait for the next drain, so a task that re-posts itself cannot stall the frame.
  // Returns the number of tasks run.
  size_t drain();

  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
};

}  // namespace engine
