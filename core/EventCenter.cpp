#include "core/EventCenter.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A sleep until a float payload passes `mark`, while `watched` keeps the world version it had.
// `owner` tells whether the transform is still there without reading the listener: a sleeping
// entry is checked every dispatch, and the listener and its object lie elsewhere in memory.
struct Watch {
  const engine::Transform* watched = nullptr;
  std::weak_ptr<const void> owner;  // the anchor of the watched transform's object
  std::uint32_t version = 0;
  float mark = 0;
};

// Listeners come and go every frame as pooled objects switch on and off, so a chain keeps its
// storage and changes in place. A dispatch walks the entries that were there when it began;
// an entry removed meanwhile is only marked (with the moment of its removal) and goes once no
// dispatch of its chain is running, so indices stay put under a running dispatch.
//
// What a dispatch reads of every entry (removal, sleep) is kept apart from the listener, in a
// small record of its own: most entries of a busy topic sleep, and passing one over then reads
// a few bytes in a row rather than a whole listener.
struct EntryState {
  std::uint64_t removedAt = 0;  // 0 while the entry is in the chain
  Watch watch;                  // with asleep: the sleep ends by itself
  bool asleep = false;
};

struct Entry {
  EventListener listener;
  EventCenter::Ticket ticket = 0;  // the clock at its addition: entries stay sorted by it
};

struct Chain {
  bool exists = false;  // made by a first AddListener, unmade by Clear
  int dispatching = 0;  // dispatches of this chain on the stack
  bool hasRemoved = false;
  std::vector<Entry> entries;
  std::vector<EntryState> states;  // one per entry, at the same index
};

struct Bus {
  std::array<Chain, kEventEnumCount> chains;
  // Dispatches and removals take turns on one clock: a dispatch begun at `t` still calls an
  // entry removed after `t`.
  std::uint64_t clock = 0;
};

Bus& bus() {
  static Bus theBus;
  return theBus;
}

Chain* chainOf(EventEnum eventEnum) {
  const auto at = static_cast<std::size_t>(eventEnum);
  if (at >= bus().chains.size()) {
    engine::log::error("events", "event value {} is not a topic of the bus", static_cast<int>(eventEnum));
    return nullptr;
  }
  return &bus().chains[at];
}

void markRemoved(Chain& chain, EntryState& state) {
  state.removedAt = ++bus().clock;
  chain.hasRemoved = true;
}

void dropRemoved(Chain& chain) {
  if (chain.dispatching > 0 || !chain.hasRemoved) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < chain.entries.size(); ++i) {
    if (chain.states[i].removedAt != 0) continue;
    if (kept != i) {
      chain.entries[kept] = std::move(chain.entries[i]);
      chain.states[kept] = std::move(chain.states[i]);
    }
    ++kept;
  }
  chain.entries.erase(chain.entries.begin() + static_cast<std::ptrdiff_t>(kept), chain.entries.end());
  chain.states.resize(kept);
  chain.hasRemoved = false;
}

// Dead entries go whenever their chain changes.
void dropDead(Chain& chain) {
  for (std::size_t i = 0; i < chain.entries.size(); ++i) {
    if (chain.states[i].removedAt == 0 && !chain.entries[i].listener.alive()) markRemoved(chain, chain.states[i]);
  }
  dropRemoved(chain);
}

class Dispatching {
 public:
  explicit Dispatching(Chain& chain) : chain_(chain) { ++chain_.dispatching; }
  ~Dispatching() {
    --chain_.dispatching;
    dropRemoved(chain_);
  }
  Dispatching(const Dispatching&) = delete;
  Dispatching& operator=(const Dispatching&) = delete;

 private:
  Chain& chain_;
};

// The state of the entry `ticket`, or null.
EntryState* stateOf(Chain& chain, EventCenter::Ticket ticket) {
  if (ticket == 0) return nullptr;
  const auto found = std::lower_bound(chain.entries.begin(), chain.entries.end(), ticket,
                                      [](const Entry& entry, EventCenter::Ticket wanted) { return entry.ticket < wanted; });
  if (found == chain.entries.end() || found->ticket != ticket) return nullptr;
  return &chain.states[static_cast<std::size_t>(found - chain.entries.begin())];
}

// Whether a sleeping entry still sleeps for a dispatch of `value`; a watch that ends wakes it.
bool stillAsleep(EntryState& state, const float* value) {
  const Watch& watch = state.watch;
  if (!watch.watched) return true;
  // A transform whose object is gone wakes its listener, whose call then does nothing (a listener
  // that died with its object still there sleeps on: it is never called either way).
  if (value && *value <= watch.mark && !watch.owner.expired() && watch.watched->worldVersion() == watch.version) {
    return true;
  }
  state.asleep = false;
  state.watch = {};
  return false;
}

}  // namespace

EventCenter::Ticket EventCenter::AddListener(EventEnum eventEnum, EventListener action) {
  Chain* chain = chainOf(eventEnum);
  if (!chain) return 0;
  chain->exists = true;
  dropDead(*chain);
  const Ticket ticket = ++bus().clock;
  chain->entries.push_back({std::move(action), ticket});
  chain->states.emplace_back();
  return ticket;
}

void EventCenter::RemoveListener(EventEnum eventEnum, const EventListener& action) {
  Chain* chain = chainOf(eventEnum);
  if (!chain || !chain->exists) return;
  for (std::size_t i = chain->entries.size(); i-- > 0;) {
    if (chain->states[i].removedAt == 0 && chain->entries[i].listener == action) {
      markRemoved(*chain, chain->states[i]);
      dropDead(*chain);
      return;
    }
  }
}

void EventCenter::SetAsleep(EventEnum eventEnum, Ticket ticket, bool asleep) {
  Chain* chain = chainOf(eventEnum);
  if (!chain) return;
  if (EntryState* state = stateOf(*chain, ticket)) {
    state->asleep = asleep;
    state->watch = {};
  }
}

void EventCenter::SleepUpTo(EventEnum eventEnum, Ticket ticket, float mark, const engine::Transform& watched) {
  Chain* chain = chainOf(eventEnum);
  if (!chain) return;
  if (EntryState* state = stateOf(*chain, ticket)) {
    state->asleep = true;
    state->watch = {&watched, watched.object().anchor(), watched.worldVersion(), mark};
  }
}

void EventCenter::Dispatch(EventEnum eventEnum, const EventPayload& obj) {
  Chain* chain = chainOf(eventEnum);
  if (!chain || !chain->exists) return;
  const std::uint64_t began = ++bus().clock;
  const Dispatching running(*chain);
  const float* value = obj.get<float>();
  // Entries added during the dispatch lie past `count`; the vector may grow, so index it.
  for (std::size_t i = 0, count = chain->entries.size(); i < count; ++i) {
    EntryState& state = chain->states[i];
    if (state.asleep && stillAsleep(state, value)) continue;
    if (state.removedAt == 0 || state.removedAt > began) chain->entries[i].listener(obj);
  }
}

void EventCenter::Clear() {
  for (Chain& chain : bus().chains) {
    chain.exists = false;
    for (EntryState& state : chain.states) {
      if (state.removedAt == 0) markRemoved(chain, state);
    }
    dropRemoved(chain);
  }
}

bool EventCenter::HasEvent(EventEnum eventEnum) {
  const Chain* chain = chainOf(eventEnum);
  return chain && chain->exists;
}

std::size_t EventCenter::ListenerCount(EventEnum eventEnum) {
  const Chain* chain = chainOf(eventEnum);
  if (!chain) return 0;
  return static_cast<std::size_t>(std::count_if(chain->states.begin(), chain->states.end(),
                                                [](const EntryState& state) { return state.removedAt == 0; }));
}
