#pragma once
// A parameterless method of a live object: the displays that CoinStarManager notifies and the
// subscribers of ConfigCenter::blockEffLow.
//
// Two actions are equal when they name the same object and the same method, so a component
// can be told apart from another of the same class, and registering one twice is detectable:
//   CoinStarManager::Instance()->AddCoinCB({this, &SetCoinNum::Refresh});
// The object is tracked weakly: once it is destroyed (or, for a component, once destroy()
// has been called) the action is dead and calling it does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace core {

class BoundAction {
 public:
  template <class C, class B>
    requires std::derived_from<C, B> && std::derived_from<C, engine::Tracked>
  BoundAction(C* target, void (B::*method)())
      : anchor_(target ? target->anchor() : std::weak_ptr<const void>{}),
        methodType_(&typeid(method)),
        method_(std::make_shared<Method<B>>(method)),
        sameMethod_(&sameMethod<B>),
        call_([target, method] { (target->*method)(); }) {
    if constexpr (std::derived_from<C, engine::Component>) {
      destroying_ = [target] { return target->isDestroying(); };
    }
  }

  [[nodiscard]] bool alive() const {
    if (anchor_.expired()) return false;
    return !destroying_ || !destroying_();
  }

  void operator()() const {
    if (alive()) call_();
  }

  friend bool operator==(const BoundAction& a, const BoundAction& b) {
    const bool sameTarget = !a.anchor_.owner_before(b.anchor_) && !b.anchor_.owner_before(a.anchor_);
    return sameTarget && *a.methodType_ == *b.methodType_ && a.sameMethod_(a.method_.get(), b.method_.get());
  }

 private:
  template <class B>
  using Method = void (B::*)();

  template <class B>
  static bool sameMethod(const void* a, const void* b) {
    return *static_cast<const Method<B>*>(a) == *static_cast<const Method<B>*>(b);
  }

  std::weak_ptr<const void> anchor_;
  const std::type_info* methodType_;
  std::shared_ptr<const void> method_;
  bool (*sameMethod_)(const void*, const void*);
  std::function<void()> call_;
  std::function<bool()> destroying_;
};

// A list of actions called together, in the order they were added (an action added twice
// runs twice). Dead entries are skipped and dropped when the list next changes.
class ActionList {
 public:
  void add(BoundAction action) {
    dropDead();
    actions_.push_back(std::move(action));
  }
  // Removes the last entry equal to `action`.
  void remove(const BoundAction& action) {
    dropDead();
    const auto last = std::find(actions_.rbegin(), actions_.rend(), action);
    if (last != actions_.rend()) actions_.erase(std::next(last).base());
  }
  // Runs the list as it stood when the call began.
  void invoke() const {
    const std::vector<BoundAction> snapshot = actions_;
    for (const BoundAction& action : snapshot) action();
  }
  [[nodiscard]] bool empty() const { return actions_.empty(); }
  [[nodiscard]] size_t size() const { return actions_.size(); }

 private:
  void dropDead() {
    std::erase_if(actions_, [](const BoundAction& action) { return !action.alive(); });
  }
  std::vector<BoundAction> actions_;
};

}  // namespace core
