#pragma once
// The handle of an asynchronous asset operation (a load, a download, a catalogue step).
//
//   status   None (an empty or released handle), Running, then Succeeded or Failed, once;
//   result   the value when Succeeded, else nullptr;  error  the reason when Failed;
//   release  lets go of what the operation holds (loaded assets); the handle reads None after.
//
// Completions run on the main thread from the World's main-thread queue, never inside the
// call that started the operation, so a caller can always attach callbacks first. Callbacks
// attached after completion are posted and run at the next drain. A released handle calls no
// further callbacks. Copies share one state.
#include "engine/core/MainThreadQueue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LoadStatus { None, Running, Succeeded, Failed };

[[nodiscard]] constexpr std::string_view loadStatusName(LoadStatus status) {
  switch (status) {
    case LoadStatus::None: return "none";
    case LoadStatus::Running: return "running";
    case LoadStatus::Succeeded: return "succeeded";
    case LoadStatus::Failed: return "failed";
  }
  return "none";
}

template <class T>
class AsyncHandle {
 public:
  using Callback = std::function<void(AsyncHandle)>;

  AsyncHandle() = default;

  [[nodiscard]] bool valid() const { return state_ && !state_->released; }
  [[nodiscard]] LoadStatus status() const { return valid() ? state_->status : LoadStatus::None; }
  [[nodiscard]] bool isDone() const { return status() == LoadStatus::Succeeded || status() == LoadStatus::Failed; }
  [[nodiscard]] bool succeeded() const { return status() == LoadStatus::Succeeded; }
  [[nodiscard]] bool failed() const { return status() == LoadStatus::Failed; }
  [[nodiscard]] const std::string& error() const {
    static const std::string none;
    return valid() ? state_->error : none;
  }
  [[nodiscard]] const T* result() const { return succeeded() && state_->value ? &*state_->value : nullptr; }

  // Runs `callback` with this handle when the operation completes (later, on the main thread).
  void onCompleted(Callback callback) const {
    if (!valid() || !callback) return;
    if (state_->status == LoadStatus::Running) {
      state_->callbacks.push_back(std::move(callback));
      return;
    }
    state_->queue->post([state = state_, callback = std::move(callback)] {
      if (!state->released) callback(AsyncHandle(state));
    });
  }

  void release() const {
    if (!valid()) return;
    state_->released = true;
    state_->callbacks.clear();
    if (auto onRelease = std::exchange(state_->onRelease, {})) onRelease();
  }

  // --- for the operation's owner ---------------------------------------------------------------
  struct State {
    MainThreadQueue* queue = nullptr;
    LoadStatus status = LoadStatus::Running;
    std::string error;
    std::optional<T> value;
    bool released = false;
    std::vector<Callback> callbacks;
    std::function<void()> onRelease;  // set at success: gives back what the operation holds
  };

  [[nodiscard]] static AsyncHandle start(MainThreadQueue& queue) {
    auto state = std::make_shared<State>();
    state->queue = &queue;
    return AsyncHandle(std::move(state));
  }
  [[nodiscard]] bool isReleased() const { return state_ && state_->released; }
  void succeed(T value, std::function<void()> onRelease = {}) const {
    if (!state_ || state_->status != LoadStatus::Running) return;
    state_->value = std::move(value);
    state_->status = LoadStatus::Succeeded;
    if (state_->released) {
      if (onRelease) onRelease();
      return;
    }
    state_->onRelease = std::move(onRelease);
    runCallbacks();
  }
  void fail(std::string error) const {
    if (!state_ || state_->status != LoadStatus::Running) return;
    state_->error = std::move(error);
    state_->status = LoadStatus::Failed;
    runCallbacks();
  }

 protected:
  explicit AsyncHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;

 private:
  void runCallbacks() const {
    auto callbacks = std::move(state_->callbacks);
    state_->callbacks.clear();
    for (auto& callback : callbacks) {
      if (state_->released) break;
      callback(*this);
    }
  }
};

}  // namespace engine
