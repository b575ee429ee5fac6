#include "engine/scene/ComponentIndex.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

namespace engine {

size_t ComponentIndex::nextQueryId() {
  static std::atomic<size_t> next{0};
  return next++;
}

bool ComponentIndex::inUiTree(const SceneObject& object) {
  for (const SceneObject* node = &object; node; node = node->parent_) {
    if (node->uiNode_) return true;
  }
  return false;
}

void ComponentIndex::orderChanged(const SceneObject& object, bool wasInUiTree) {
  ++orderVersion_;
  ++revision_;
  if (wasInUiTree || inUiTree(object)) ++uiRevision_;
}

void ComponentIndex::enabledChanged(const Component& component) {
  ++revision_;
  if (inUiTree(*component.owner_)) ++uiRevision_;
}

void ComponentIndex::add(Component& component) {
  if (component.indexBucket_ != Component::kNotIndexed) return;
  const std::type_index type(typeid(component));
  auto [at, made] = bucketOf_.try_emplace(type, buckets_.size());
  if (made) buckets_.emplace_back();
  Bucket& bucket = buckets_[at->second];
  component.indexBucket_ = at->second;
  component.indexSlot_ = bucket.members.size();
  bucket.members.push_back(&component);
  ++bucket.version;
  ++revision_;
  if (inUiTree(*component.owner_)) ++uiRevision_;
}

void ComponentIndex::remove(Component& component) {
  if (component.indexBucket_ == Component::kNotIndexed) return;
  Bucket& bucket = buckets_[component.indexBucket_];
  Component* last = bucket.members.back();
  bucket.members[component.indexSlot_] = last;
  last->indexSlot_ = component.indexSlot_;
  bucket.members.pop_back();
  ++bucket.version;
  ++revision_;
  if (inUiTree(*component.owner_)) ++uiRevision_;
  component.indexBucket_ = Component::kNotIndexed;
}

void ComponentIndex::resolve(Query& query) {
  // A bucket's type is told by any of its members; one met empty waits for its first member.
  auto matches = [&](size_t b) { return query.matches(buckets_[b].members.front()) != nullptr; };
  std::erase_if(query.unknown, [&](size_t b) {
    if (buckets_[b].members.empty()) return false;
    if (matches(b)) query.buckets.push_back(b);
    return true;
  });
  for (; query.resolved < buckets_.size(); ++query.resolved) {
    const size_t b = query.resolved;
    if (buckets_[b].members.empty()) {
      query.unknown.push_back(b);
    } else if (matches(b)) {
      query.buckets.push_back(b);
    }
  }
}

const std::vector<Component*>& ComponentIndex::items(size_t id, Cast matches) {
  if (id >= queries_.size()) queries_.resize(id + 1);
  Query& query = queries_[id];
  query.matches = matches;
  if (query.resolved < buckets_.size() || !query.unknown.empty()) resolve(query);
  // Versions only grow, so the sum changes whenever any matching bucket or the order did.
  uint64_t stamp = orderVersion_;
  for (size_t b : query.buckets) stamp += buckets_[b].version;
  if (stamp != query.stamp) {
    rebuild(query);
    query.stamp = stamp;
  }
  return query.items;
}

void ComponentIndex::rebuild(Query& query) {
  if (rankedVersion_ != orderVersion_) {
    world_.rankObjects();
    rankedVersion_ = orderVersion_;
  }
  scratch_.clear();
  for (size_t b : query.buckets) {
    for (Component* c : buckets_[b].members) scratch_.push_back({{c->owner_->order_, c->serial_}, c});
  }
  std::sort(scratch_.begin(), scratch_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  query.items.clear();
  for (const auto& entry : scratch_) query.items.push_back(entry.second);
}

}  // namespace engine
