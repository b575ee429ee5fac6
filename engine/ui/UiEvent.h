#pragma once
// A list of listeners for a control's event (onClick, onValueChanged). A listener added with
// an owner is skipped and dropped once that owner is destroyed, so a dead component is never
// called. Listeners added while the event runs wait for its next invocation.
//
// Each listener is guarded like the lifecycle's callbacks: one that throws is logged with its
// owner (type and object, when the owner is a component) and the next listener still runs, so a
// failing button handler costs that click, not the game.
#include "engine/scene/Ref.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

// Logs a UI listener or handler that threw. `owner` is the component (or other tracked object)
// it belongs to, or nullptr; `what` is the exception's message, or nullptr when unknown.
void reportUiCallbackThrow(const Tracked* owner, const char* what);

// Runs one UI callback of a live `owner` (or nullptr) and reports what it throws; an owner the
// callback itself did away with is left out of the report.
template <class Call>
void guardedUiCall(const Tracked* owner, Call&& call) {
  const std::weak_ptr<const void> alive = owner ? owner->anchor() : std::weak_ptr<const void>{};
  try {
    std::forward<Call>(call)();
  } catch (const std::exception& error) {
    reportUiCallbackThrow(alive.expired() ? nullptr : owner, error.what());
  } catch (...) {
    reportUiCallbackThrow(alive.expired() ? nullptr : owner, nullptr);
  }
}

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int addListener(Listener listener) { return add(std::move(listener), nullptr); }
  int addListener(const Tracked& owner, Listener listener) { return add(std::move(listener), &owner); }
  void removeListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { entries_.clear(); }
  [[nodiscard]] size_t listenerCount() const { return entries_.size(); }

  void invoke(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.gone(); });
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.gone()) continue;
      guardedUiCall(e.owner, [&] { e.listener(args...); });
    }
  }

 private:
  struct Entry {
    int id;
    Listener listener;
    const Tracked* owner;  // only read while `anchor` is alive
    std::weak_ptr<const void> anchor;

    [[nodiscard]] bool gone() const { return owner && anchor.expired(); }
  };
  int add(Listener listener, const Tracked* owner) {
    entries_.push_back({++nextId_, std::move(listener), owner, owner ? owner->anchor() : std::weak_ptr<const void>{}});
    return nextId_;
  }

  std::vector<Entry> entries_;
  int nextId_ = 0;
};

}  // namespace engine::ui
