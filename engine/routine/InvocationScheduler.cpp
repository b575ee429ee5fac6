/*
 * Runs named actions for their owners once they fall due, once or repeatedly. Cancelling only
 * marks entries; sweep() erases them, but not while update() is walking the list. This lets an
 * action schedule or cancel freely, itself included.
 */
#include "engine/routine/InvocationScheduler.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

void InvocationScheduler::schedule(const void* owner, std::string name, double delay, double period,
                                   std::function<void()> action, InvokeOnDisable onDisable) {
  if (!action) return;
  // A negative delay counts as 0. The period is kept as given, and one of 0 or less makes the
  // entry run once.
  entries_.push_back({owner, std::move(name), time_.time() + std::max(0.0, delay), period, std::move(action),
                      onDisable});
}

void InvocationScheduler::cancel(const void* owner, std::string_view name) {
  // Marks every match, as several entries may share an owner and a name.
  for (Entry& entry : entries_) {
    if (entry.owner == owner && entry.name == name) entry.cancelled = true;
  }
  sweep();
}

void InvocationScheduler::cancelAll(const void* owner) {
  for (Entry& entry : entries_) {
    if (entry.owner == owner) entry.cancelled = true;
  }
  sweep();
}

void InvocationScheduler::ownerDisabled(const void* owner) {
  for (Entry& entry : entries_) {
    if (entry.owner == owner && entry.onDisable == InvokeOnDisable::Cancel) entry.cancelled = true;
  }
  sweep();
}

bool InvocationScheduler::isInvoking(const void* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return !entry.cancelled && entry.owner == owner && entry.name == name;
  });
}

bool InvocationScheduler::isInvoking(const void* owner) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& entry) { return !entry.cancelled && entry.owner == owner; });
}

void InvocationScheduler::update() {
  updating_ = true;
  const double now = time_.time();
  const size_t count = entries_.size();  // scheduled during the phase: from the next frame on
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].cancelled || !Time::reached(now, entries_[i].due)) continue;
    // The action may schedule more (entries_ may grow and move), so work on a copy.
    std::function<void()> action = entries_[i].action;
    if (entries_[i].period > 0.0) {
      // Steps from the due time, not from now, so lateness does not add up. Due at 1.0 with period
      // 0.5 and now 2.2, it runs once and is next due at 1.5, so it runs again next update.
      entries_[i].due += entries_[i].period;
    } else {
      // Marked before the call, so isInvoking() is already false inside the action and a throw
      // does not make it run again.
      entries_[i].cancelled = true;
    }
    try {
      action();
    } catch (const std::exception& e) {
      // Index i still names the same entry, since nothing is erased during the loop.
      log::error("invoke", "invocation '{}' threw: {}", entries_[i].name, e.what());
    }
  }
  updating_ = false;
  sweep();
}

void InvocationScheduler::sweep() {
  // Erasing now would shift entries under update()'s index and leave its count too high; update()
  // sweeps when it ends.
  if (updating_) return;
  std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
}

}  // namespace engine
