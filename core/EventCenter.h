#pragma once
// The game's event bus: static and synchronous. Each EventEnum value has one chain of
// listeners, kept in the order they were added; the same listener may be in a chain more than
// once and then runs once per entry. Main thread only; no locks.
//
// Dispatch calls the chain on the caller's stack before it returns. It runs the chain as it
// stood when the dispatch began: listeners added or removed meanwhile (by a listener, or by a
// nested dispatch) count from the next dispatch. Nothing is caught: an exception thrown by a
// listener ends that dispatch and reaches the caller of Dispatch.
//
// A listener whose object has been destroyed is never called (see EventListener); such dead
// entries are dropped whenever their chain next changes.
//
// A listener with nothing to do for a while (a block that has scored or been missed) may be put
// to sleep with the ticket AddListener gave it: dispatches pass over it at the cost of a flag,
// without calling it, until it is woken. Its place in the chain stays, so waking it keeps the
// order of calls. Sleep only a listener whose call would do nothing. A listener of a float topic
// whose answer hangs only on that value and on where one transform is (a coin far ahead of the
// car) may instead sleep until the value passes a mark: it is called again at the first dispatch
// of a larger value, or of any value once the transform has moved (or its object is gone).
//
// The map lives from first use to the end of the process; nothing in the game clears it.
#include "core/EventEnum.h"
#include "core/EventListener.h"
#include "core/EventPayload.h"

#include <cstddef>
#include <cstdint>

namespace engine {
class Transform;
}

class EventCenter {
 public:
  EventCenter() = delete;

  // One entry of a chain, as AddListener made it; 0 names none.
  using Ticket = std::uint64_t;

  // Appends `action` to the chain of `eventEnum` (making the chain if the value has none).
  static Ticket AddListener(EventEnum eventEnum, EventListener action);
  // Removes the last entry equal to `action`. The value keeps its (perhaps empty) chain;
  // a value with no chain, or a chain without `action`, is left as it is.
  static void RemoveListener(EventEnum eventEnum, const EventListener& action);
  // Calls every live listener of `eventEnum` with `obj`, in the order they were added.
  static void Dispatch(EventEnum eventEnum, const EventPayload& obj = {});
  // Puts the entry `ticket` of `eventEnum`'s chain to sleep or wakes it; an entry no longer in the
  // chain (or ticket 0) is left alone.
  static void SetAsleep(EventEnum eventEnum, Ticket ticket, bool asleep);
  // Puts the entry `ticket` to sleep while dispatches of `eventEnum` carry a float no greater
  // than `mark` and `watched` (the listener's own) stands where it is now.
  static void SleepUpTo(EventEnum eventEnum, Ticket ticket, float mark, const engine::Transform& watched);
  // Empties the map (tests start from a clean bus with it).
  static void Clear();

  // Whether the map holds `eventEnum`, and how many entries its chain has (dead ones included
  // until the chain next changes).
  [[nodiscard]] static bool HasEvent(EventEnum eventEnum);
  [[nodiscard]] static std::size_t ListenerCount(EventEnum eventEnum);
};
