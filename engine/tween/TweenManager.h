#pragma once
#include <cstddef>

namespace engine {

class Time;

class TweenManager {
 public:
  explicit TweenManager(const Time& time) : time_(time) {}
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void update() {}
  size_t liveCount() const { return 0; }

 private:
  [[maybe_unused]] const Time& time_;
};

}  // namespace engine
