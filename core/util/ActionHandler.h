#pragma once
// Holders of one callback that can be bound, replaced, invoked when set and dropped:
//   auto onClose = ActionHandler<>::Create([] { ... });   // no argument
//   auto onPick = ActionHandler<>::Create<int>([](int index) { ... });
#include <functional>
#include <utility>

namespace Vantor {

template <class T = void>
class ActionHandler {
 public:
  ActionHandler() = default;
  explicit ActionHandler(std::function<void(T)> action) : Action(std::move(action)) {}

  void Invoke(T t) const {
    if (Action) Action(std::move(t));
  }
  void Bind(std::function<void(T)> action) { Action = std::move(action); }
  void Clear() { Action = nullptr; }
  void Dispose() { Clear(); }

  std::function<void(T)> Action;
};

template <>
class ActionHandler<void> {
 public:
  ActionHandler() = default;
  explicit ActionHandler(std::function<void()> action) : Action(std::move(action)) {}

  [[nodiscard]] static ActionHandler Create(std::function<void()> action) { return ActionHandler(std::move(action)); }
  template <class T>
  [[nodiscard]] static ActionHandler<T> Create(std::function<void(T)> action) {
    return ActionHandler<T>(std::move(action));
  }

  void Invoke() const {
    if (Action) Action();
  }
  void Bind(std::function<void()> action) { Action = std::move(action); }
  void Clear() { Action = nullptr; }
  void Dispose() { Clear(); }

  std::function<void()> Action;
};

}  // namespace Vantor
