#pragma once
// A parameterless method of a live object: the displays that CoinStarManager notifies and the
// subscribers of ConfigCenter::blockEffLow.
//
// Matched by object and method, so registering one twice is detectable, and dead once its
// object is gone (core/BoundMethod.h):
//   CoinStarManager::Instance()->AddCoinCB({this, &SetCoinNum::Refresh});
#include "core/BoundMethod.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace core {

using BoundAction = BoundMethod<>;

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
