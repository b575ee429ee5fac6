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
// The map lives from first use to the end of the process; nothing in the game clears it.
#include "core/EventEnum.h"
#include "core/EventListener.h"
#include "core/EventPayload.h"

#include <cstddef>

class EventCenter {
 public:
  EventCenter() = delete;

  // Appends `action` to the chain of `eventEnum` (making the chain if the value has none).
  static void AddListener(EventEnum eventEnum, EventListener action);
  // Removes the last entry equal to `action`. The value keeps its (perhaps empty) chain;
  // a value with no chain, or a chain without `action`, is left as it is.
  static void RemoveListener(EventEnum eventEnum, const EventListener& action);
  // Calls every live listener of `eventEnum` with `obj`, in the order they were added.
  static void Dispatch(EventEnum eventEnum, const EventPayload& obj = {});
  // Empties the map (tests start from a clean bus with it).
  static void Clear();

  // Whether the map holds `eventEnum`, and how many entries its chain has (dead ones included
  // until the chain next changes).
  [[nodiscard]] static bool HasEvent(EventEnum eventEnum);
  [[nodiscard]] static std::size_t ListenerCount(EventEnum eventEnum);
};
