#pragma once
// Waits on work that finishes on other threads (HTTP, file writes, decoders): calls `step`
// until `done` holds or `limit` of real time has passed, pausing a little between steps.
#include <chrono>
#include <thread>

namespace testing_support {

template <class Step, class Condition>
bool pumpUntil(Step&& step, Condition&& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace testing_support
