#pragma once
// Lets whoever started a web load give it up. Cancel() drops the transfer at once (its
// connection is closed, not left to a time-out), and no callback of the load runs after it.
// Copies share one state. Main thread only.
#include <functional>
#include <memory>
#include <utility>

class WebCancel {
 public:
  WebCancel() : state_(std::make_shared<State>()) {}

  void Cancel() const {
    if (state_->cancelled) return;
    state_->cancelled = true;
    if (auto abort = std::exchange(state_->abort, {})) abort();
  }
  [[nodiscard]] bool IsCancelled() const { return state_->cancelled; }

  // For the loader: what Cancel() has to stop (replaces the earlier one). Runs at once when the
  // load has already been given up.
  void OnCancel(std::function<void()> abort) const {
    if (state_->cancelled) {
      if (abort) abort();
      return;
    }
    state_->abort = std::move(abort);
  }

 private:
  struct State {
    bool cancelled = false;
    std::function<void()> abort;
  };
  std::shared_ptr<State> state_;
};
