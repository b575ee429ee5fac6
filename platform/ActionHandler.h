#pragma once
// One-shot holders of a callback. Invoke takes the callback out before calling it when asked to
// clear, so a callback that re-enters its own holder (or a second answer arriving from inside
// it) finds the holder empty: it runs at most once.
#include <functional>
#include <utility>

namespace Quenor {

class ActionHandler {
 public:
  std::function<void()> Complete;

  explicit ActionHandler(std::function<void()> complete) : Complete(std::move(complete)) {}
  void Clear() { Complete = nullptr; }
  void Invoke(bool clear) {
    if (!Complete) return;
    if (!clear) {
      const auto callback = Complete;  // a copy: the callback may replace Complete
      callback();
      return;
    }
    const auto callback = std::exchange(Complete, nullptr);
    callback();
  }
};

template <class T>
class ActionHandlerOf {
 public:
  std::function<void(T)> Complete;

  explicit ActionHandlerOf(std::function<void(T)> complete) : Complete(std::move(complete)) {}
  void Clear() { Complete = nullptr; }
  void Invoke(T value, bool clear) {
    if (!Complete) return;
    if (!clear) {
      const auto callback = Complete;
      callback(std::move(value));
      return;
    }
    const auto callback = std::exchange(Complete, nullptr);
    callback(std::move(value));
  }
};

}  // namespace Quenor
