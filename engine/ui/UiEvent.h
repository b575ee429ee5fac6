#pragma once
// A list of listeners for a control's event (onClick, onValueChanged). A listener added with
// an owner is skipped and dropped once that owner is destroyed, so a dead component is never
// called. Listeners added while the event runs wait for its next invocation.
#include "engine/scene/Ref.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int addListener(Listener listener) { return add(std::move(listener), {}, false); }
  int addListener(const Tracked& owner, Listener listener) { return add(std::move(listener), owner.anchor(), true); }
  void removeListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { entries_.clear(); }
  [[nodiscard]] size_t listenerCount() const { return entries_.size(); }

  void invoke(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.owned && e.owner.expired()) continue;
      e.listener(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener listener;
    std::weak_ptr<const void> owner;
    bool owned;
  };
  int add(Listener listener, std::weak_ptr<const void> owner, bool owned) {
    entries_.push_back({++nextId_, std::move(listener), std::move(owner), owned});
    return nextId_;
  }

  std::vector<Entry> entries_;
  int nextId_ = 0;
};

}  // namespace engine::ui
