#pragma once
// A multicast event: subscribers are added and removed by the id Add gives (safe from any
// thread); Invoke takes the list once and calls each subscriber in the order it was added, so a
// subscriber that adds or removes others affects only the next Invoke.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Quenor {

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // 0 (and nothing added) for an empty handler.
  Id Add(Handler handler) {
    if (!handler) return 0;
    std::scoped_lock lock(mutex_);
    auto next = std::make_shared<List>(list_ ? *list_ : List{});
    next->emplace_back(++lastId_, std::make_shared<Handler>(std::move(handler)));
    list_ = std::move(next);
    return lastId_;
  }
  void Remove(Id id) {
    std::scoped_lock lock(mutex_);
    if (!list_) return;
    auto next = std::make_shared<List>(*list_);
    std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
    list_ = next->empty() ? nullptr : std::move(next);
  }
  void Clear() {
    std::scoped_lock lock(mutex_);
    list_.reset();
  }
  [[nodiscard]] bool HasSubscribers() const {
    std::scoped_lock lock(mutex_);
    return list_ != nullptr;
  }
  [[nodiscard]] size_t Count() const {
    std::scoped_lock lock(mutex_);
    return list_ ? list_->size() : 0;
  }
  // Does nothing without subscribers.
  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot;
    {
      std::scoped_lock lock(mutex_);
      snapshot = list_;
    }
    if (!snapshot) return;
    for (const auto& [id, handler] : *snapshot) (*handler)(args...);
  }

 private:
  using List = std::vector<std::pair<Id, std::shared_ptr<Handler>>>;
  mutable std::mutex mutex_;
  std::shared_ptr<const List> list_;
  Id lastId_ = 0;
};

}  // namespace Quenor
