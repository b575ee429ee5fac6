#pragma once
// Times a block of work and logs the result when disposed (or when it goes out of scope):
//   { CustomTimer timer("sort", 1000); for (...) sortOnce(); }
// logs "sortfinish：12.00milliseconds total,0.012000milliseconds per-testfor1000tests".
#include <chrono>
#include <string>
#include <string_view>

class CustomTimer {
 public:
  // A number of tests below 2 counts as 1.
  CustomTimer(std::string timerName, int numTests);
  ~CustomTimer();
  CustomTimer(const CustomTimer&) = delete;
  CustomTimer& operator=(const CustomTimer&) = delete;

  // Stops the watch and logs; later calls do nothing.
  void Dispose();

  [[nodiscard]] int NumTests() const { return _numTests; }
  // The logged line for `elapsedMilliseconds` whole milliseconds.
  [[nodiscard]] static std::string Report(std::string_view timerName, long long elapsedMilliseconds, int numTests);

 private:
  std::string _timerName;
  int _numTests;
  std::chrono::steady_clock::time_point _watch;
  bool disposed_ = false;
};
