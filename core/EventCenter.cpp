#include "core/EventCenter.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A chain is never changed in place: a change makes a new one, so a running dispatch keeps
// the chain it started with at the cost of one pointer copy.
using Chain = std::shared_ptr<const std::vector<EventListener>>;

std::map<EventEnum, Chain>& eventDic() {
  static std::map<EventEnum, Chain> map;
  return map;
}

std::vector<EventListener> liveCopy(const Chain& chain) {
  std::vector<EventListener> copy;
  if (!chain) return copy;
  copy.reserve(chain->size() + 1);
  for (const EventListener& each : *chain) {
    if (each.alive()) copy.push_back(each);
  }
  return copy;
}

}  // namespace

void EventCenter::AddListener(EventEnum eventEnum, EventListener action) {
  Chain& chain = eventDic()[eventEnum];
  std::vector<EventListener> next = liveCopy(chain);
  next.push_back(std::move(action));
  chain = std::make_shared<const std::vector<EventListener>>(std::move(next));
}

void EventCenter::RemoveListener(EventEnum eventEnum, const EventListener& action) {
  auto found = eventDic().find(eventEnum);
  if (found == eventDic().end()) return;
  Chain& chain = found->second;
  const auto last = std::find(chain->rbegin(), chain->rend(), action);
  if (last == chain->rend()) return;
  std::vector<EventListener> next(chain->begin(), std::prev(last.base()));
  next.insert(next.end(), last.base(), chain->end());
  std::erase_if(next, [](const EventListener& each) { return !each.alive(); });
  chain = std::make_shared<const std::vector<EventListener>>(std::move(next));
}

void EventCenter::Dispatch(EventEnum eventEnum, const EventPayload& obj) {
  auto found = eventDic().find(eventEnum);
  if (found == eventDic().end()) return;
  const Chain running = found->second;
  for (const EventListener& listener : *running) listener(obj);
}

void EventCenter::Clear() { eventDic().clear(); }

bool EventCenter::HasEvent(EventEnum eventEnum) { return eventDic().contains(eventEnum); }

std::size_t EventCenter::ListenerCount(EventEnum eventEnum) {
  auto found = eventDic().find(eventEnum);
  return found == eventDic().end() ? 0 : found->second->size();
}
