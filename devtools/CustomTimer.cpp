/*
 * Measures the time from construction to the first Dispose and logs it as one line built by
 * Report. The destructor calls Dispose too, so leaving the scope ends a measurement that was not
 * ended by hand.
 */
#include "devtools/CustomTimer.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <utility>

CustomTimer::CustomTimer(std::string timerName, int numTests)
    : _timerName(std::move(timerName)), _numTests(numTests < 2 ? 1 : numTests), _watch(std::chrono::steady_clock::now()) {}

CustomTimer::~CustomTimer() { Dispose(); }

std::string CustomTimer::Report(std::string_view timerName, long long elapsedMilliseconds, int numTests) {
  const auto total = static_cast<float>(elapsedMilliseconds);
  return fmt::format("{}finish：{:.2f}milliseconds total,{:.6f}milliseconds per-testfor{}tests", timerName, total,
                     total / static_cast<float>(numTests), numTests);
}

void CustomTimer::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  // Cut to whole milliseconds, so 0.9 ms of work is logged as 0.00.
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _watch);
  engine::log::info("devtools", "{}", Report(_timerName, elapsed.count(), _numTests));
}
