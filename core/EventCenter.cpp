#include "core/EventCenter.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// A sleep until a float payload passes `mark`, while `watched` keeps the world version it had.
struct Watch {
  const engine::Transform* watched = nullptr;
  std::uint32_t version = 0;
  float mark = 0;
};

// Listeners come and go every frame as pooled objects switch on and off, so a chain keeps its
// storage and changes in place. A dispatch walks the entries that were there when it began;
// an entry removed meanwhile is only marked (with the moment of its removal) and goes once no
// dispatch of its chain is running, so indices stay put under a running dispatch.
struct Entry {
  EventListener listener;
  EventCenter::Ticket ticket = 0;  // the clock at its addition: entries stay sorted by it
  std::uint64_t removedAt = 0;     // 0 while the entry is in the chain
  bool asleep = false;
  Watch watch;  // with asleep: the sleep ends by itself
};

struct Chain {
  bool exists = false;  // made by a first AddListener, unmade by Clear
  int dispatching = 0;  // dispatches of this chain on the stack
  bool hasRemoved = false;
  std::vector<Entry> entries;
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

void markRemoved(Chain& chain, Entry& entry) {
  entry.removedAt = ++bus().clock;
  chain.hasRemoved = true;
}

void dropRemoved(Chain& chain) {
  if (chain.dispatching > 0 || !chain.hasRemoved) return;
  std::erase_if(chain.entries, [](const Entry& entry) { return entry.removedAt != 0; });
  chain.hasRemoved = false;
}

// Dead entries go whenever their chain changes.
void dropDead(Chain& chain) {
  for (Entry& entry : chain.entries) {
    if (entry.removedAt == 0 && !entry.listener.alive()) markRemoved(chain, entry);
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

Entry* entryOf(Chain& chain, EventCenter::Ticket ticket) {
  if (ticket == 0) return nullptr;
  const auto found = std::lower_bound(chain.entries.begin(), chain.entries.end(), ticket,
                                      [](const Entry& entry, EventCenter::Ticket wanted) { return entry.ticket < wanted; });
  return found != chain.entries.end() && found->ticket == ticket ? &*found : nullptr;
}

// Whether a sleeping entry still sleeps for a dispatch of `value`; a watch that ends wakes it.
bool stillAsleep(Entry& entry, const float* value) {
  const Watch& watch = entry.watch;
  if (!watch.watched) return true;
  // A dead listener's transform may be gone: it wakes, and its call does nothing.
  if (value && *value <= watch.mark && entry.listener.alive() && watch.watched->worldVersion() == watch.version) {
    return true;
  }
  entry.asleep = false;
  entry.watch = {};
  return false;
}

}  // namespace

EventCenter::Ticket EventCenter::AddListener(EventEnum eventEnum, EventListener action) {
  Chain* chain = chainOf(eventEnum);
  if (!chain) return 0;
  chain->exists = true;
  dropDead(*chain);
  const Ticket ticket = ++bus().clock;
  chain->entries.push_back({std::move(action), ticket, /*removedAt=*/0, /*asleep=*/false, /*watch=*/{}});
  return ticket;
}

void EventCenter::RemoveListener(EventEnum eventEnum, const EventListener& action) {
  Chain* chain = chainOf(eventEnum);
  if (!chain || !chain->exists) return;
  const auto last = std::find_if(chain->entries.rbegin(), chain->entries.rend(),
                                 [&](const Entry& entry) { return entry.removedAt == 0 && entry.listener == action; });
  if (last == chain->entries.rend()) return;
  markRemoved(*chain, *last);
  dropDead(*chain);
}

void EventCenter::SetAsleep(EventEnum eventEnum, Ticket ticket, bool asleep) {
  Chain* chain = chainOf(eventEnum);
  if (!chain) return;
  if (Entry* entry = entryOf(*chain, ticket)) {
    entry->asleep = asleep;
    entry->watch = {};
  }
}

void EventCenter::SleepUpTo(EventEnum eventEnum, Ticket ticket, float mark, const engine::Transform& watched) {
  Chain* chain = chainOf(eventEnum);
  if (!chain) return;
  if (Entry* entry = entryOf(*chain, ticket)) {
    entry->asleep = true;
    entry->watch = {&watched, watched.worldVersion(), mark};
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
    Entry& entry = chain->entries[i];
    if (entry.asleep && stillAsleep(entry, value)) continue;
    if (entry.removedAt == 0 || entry.removedAt > began) entry.listener(obj);
  }
}

void EventCenter::Clear() {
  for (Chain& chain : bus().chains) {
    chain.exists = false;
    for (Entry& entry : chain.entries) {
      if (entry.removedAt == 0) markRemoved(chain, entry);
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
  return static_cast<std::size_t>(std::count_if(chain->entries.begin(), chain->entries.end(),
                                                [](const Entry& entry) { return entry.removedAt == 0; }));
}
