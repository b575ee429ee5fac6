#include "engine/io/AsyncFileAppender.h"

#include "engine/io/Files.h"

namespace engine {

AsyncFileAppender::AsyncFileAppender(MainThreadQueue& queue) : queue_(queue), worker_([this] { run(); }) {}

AsyncFileAppender::~AsyncFileAppender() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void AsyncFileAppender::append(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(path), std::move(bytes), std::move(done)});
  }
  wake_.notify_one();
}

size_t AsyncFileAppender::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + running_;
}

void AsyncFileAppender::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and everything given has been written
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    lock.unlock();

    AppendResult result{job.path, false, {}};
    result.ok = files::append(job.path, job.bytes, &result.error);
    if (job.done) queue_.post([done = std::move(job.done), result = std::move(result)] { done(result); });

    lock.lock();
    --running_;
  }
}

}  // namespace engine
