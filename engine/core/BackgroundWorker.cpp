/*
 * Runs jobs one at a time on a thread that sleeps on wake_ while the queue is empty; mutex_ guards
 * jobs_, running_ and stopping_.
 */
#include "engine/core/BackgroundWorker.h"

namespace engine {

BackgroundWorker::BackgroundWorker(OnStop onStop) : onStop_(onStop), thread_([this] { run(); }) {}

BackgroundWorker::~BackgroundWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (onStop_ == OnStop::DropQueued) jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWorker::post(std::function<void()> job) {
  if (!job) return;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

size_t BackgroundWorker::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + running_;
}

void BackgroundWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left that must run
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    // Unlocked while the job runs, so post() and pending() need not wait for it and a job may post
    // another; running_ keeps it counted.
    lock.unlock();
    job();
    lock.lock();
    --running_;
  }
}

}  // namespace engine
