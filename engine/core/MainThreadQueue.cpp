/*
 * Collects tasks from any thread under a mutex and runs them in batches on the thread that calls
 * drain().
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>
#include <string_view>

namespace engine {
namespace {

// Gives "Foo.cpp" for "src/Foo.cpp"; a path without a slash is returned whole.
std::string_view fileNameOf(const std::source_location& origin) {
  const std::string_view path = origin.file_name();
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void MainThreadQueue::post(Task task, std::source_location origin) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back({std::move(task), origin});
}

size_t MainThreadQueue::drain() {
  std::vector<Posted> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole list and unlocking before any task runs lets a task call post() without
    // deadlock. Its new task lands in the emptied tasks_, not in the batch being looped over.
    batch.swap(tasks_);
  }
  for (Posted& posted : batch) {
    try {
      posted.task();
    } catch (const std::exception& e) {
      log::error("main", "a task posted at {}:{} threw: {}", fileNameOf(posted.origin), posted.origin.line(), e.what());
    } catch (...) {
      log::error("main", "a task posted at {}:{} threw an unknown exception", fileNameOf(posted.origin),
                 posted.origin.line());
    }
  }
  return batch.size();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace engine
