#pragma once
// Takes a pending callback out of its field, then calls it: the field is free for whatever the
// callback sets there, and a second answer finds it empty. False when nothing was pending.
#include <utility>

namespace Quenor {

template <class F, class... Args>
bool Settle(F& field, Args&&... args) {
  if (!field) return false;
  auto callback = std::exchange(field, nullptr);
  callback(std::forward<Args>(args)...);
  return true;
}

}  // namespace Quenor
