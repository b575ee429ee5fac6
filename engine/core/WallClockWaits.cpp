/*
 * Keeps a table of held waits by id and blocks in settle() until each is released or given up.
 * Wait handles reach the table through a weak_ptr, so one may outlive the service and its release
 * then does nothing.
 */
#include "engine/core/WallClockWaits.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <thread>
#include <utility>

namespace engine {

WallClockWaits::Wait::Wait(Wait&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

WallClockWaits::Wait& WallClockWaits::Wait::operator=(Wait&& other) noexcept {
  if (this != &other) {
    release();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void WallClockWaits::Wait::release() {
  if (const auto state = state_.lock(); state && id_ != 0) state->waits.erase(id_);
  id_ = 0;
  state_.reset();
}

WallClockWaits::WallClockWaits(std::chrono::milliseconds limit) : limit_(limit) {}

WallClockWaits::Wait WallClockWaits::hold(std::string what) {
  const std::uint64_t id = state_->nextId++;
  state_->waits.emplace(id, State::Entry{std::move(what), Clock::now()});
  return Wait(state_, id);
}

bool WallClockWaits::waiting() const {
  for (const auto& [id, entry] : state_->waits) {
    if (!entry.givenUp) return true;
  }
  return false;
}

void WallClockWaits::settle(MainThreadQueue& queue) {
  while (waiting()) {
    if (queue.drain() > 0) continue;  // a completion may have ended the wait or started more work
    const Clock::time_point now = Clock::now();
    for (auto& [id, entry] : state_->waits) {
      if (entry.givenUp || now - entry.since < limit_) continue;
      // The entry stays until its holder releases it; it merely stops counting in waiting() and is
      // not logged again.
      entry.givenUp = true;
      log::warn("app", "gave up waiting for {} after {:.1f} s of wall time; game time runs on", entry.what,
                std::chrono::duration<double>(limit_).count());
    }
    // Leaves the processor to the worker threads between polls of the queue.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace engine
