#include "engine/scene/ComponentIndex.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <iterator>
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

uint64_t ComponentIndex::uiRevisionOf(const SceneObject& node) { return node.uiRevision_; }

bool ComponentIndex::markUiChange(const SceneObject& object) {
  const uint64_t stamp = uiRevision_ + 1;
  bool stamped = false;
  for (const SceneObject* node = &object; node; node = node->parent_) {
    if (!node->uiNode_) continue;
    node->uiRevision_ = stamp;
    stamped = true;
  }
  if (stamped) uiRevision_ = stamp;
  return stamped;
}

void ComponentIndex::uiChanged(const SceneObject& object) { object.world().index_.markUiChange(object); }

void ComponentIndex::leavingParent(const SceneObject& object) {
  if (object.parent_) markUiChange(*object.parent_);
}

void ComponentIndex::orderChanged(SceneObject& object, bool wasInUiTree) {
  ++revision_;
  ++treeRevision_;
  // The trees it left were stamped as it left (leavingParent); the global count moves all the same.
  if (!markUiChange(object) && wasInUiTree) ++uiRevision_;
  ranks_.moved(object);
  requeue(object);
}

void ComponentIndex::forget(const SceneObject& object) { ranks_.forget(object); }

void ComponentIndex::requeue(const SceneObject& root) {
  for (const auto& component : root.components_) {
    if (component->indexSlot_ == Component::kNotIndexed) continue;
    Bucket& bucket = buckets_[component->indexBucket_];
    // Every list that holds it is out of order now, even where it already waits at the end.
    ++bucket.version;
    if (component->indexSlot_ >= bucket.ordered) continue;
    bucket.members[component->indexSlot_] = nullptr;
    ++bucket.holes;
    component->indexSlot_ = static_cast<uint32_t>(bucket.members.size());
    bucket.members.push_back(component.get());
  }
  for (const auto& child : root.children_) requeue(*child);
}

void ComponentIndex::enabledChanged(const Component& component) {
  ++revision_;
  markUiChange(*component.owner_);
}

void ComponentIndex::add(Component& component) {
  if (component.indexSlot_ != Component::kNotIndexed) return;
  if (component.indexBucket_ == Component::kNotIndexed) component.indexBucket_ = bucketFor(typeid(component));
  Bucket& bucket = buckets_[component.indexBucket_];
  // Queries that met this bucket empty learn its type from its first member.
  if (bucket.holes == bucket.members.size()) ++refills_;
  component.indexSlot_ = static_cast<uint32_t>(bucket.members.size());
  bucket.members.push_back(&component);
  ++bucket.version;
  ++revision_;
  markUiChange(*component.owner_);
}

uint32_t ComponentIndex::bucketFor(const std::type_info& type) {
  auto [at, made] = bucketOf_.try_emplace(std::type_index(type), static_cast<uint32_t>(buckets_.size()));
  if (made) buckets_.emplace_back();
  return at->second;
}

void ComponentIndex::remove(Component& component) {
  if (component.indexSlot_ == Component::kNotIndexed) return;
  Bucket& bucket = buckets_[component.indexBucket_];
  bucket.members[component.indexSlot_] = nullptr;
  ++bucket.holes;
  // A bucket no query reads is never settled: its holes are closed once they are half of it.
  if (bucket.holes * 2 > bucket.members.size()) closeHoles(bucket);
  ++bucket.version;
  ++revision_;
  markUiChange(*component.owner_);
  component.indexSlot_ = Component::kNotIndexed;
}

void ComponentIndex::closeHoles(Bucket& bucket) {
  // Members before the first hole keep their slots: they are not touched.
  const auto firstHole = std::find(bucket.members.begin(), bucket.members.end(), nullptr);
  size_t kept = static_cast<size_t>(firstHole - bucket.members.begin());
  size_t orderedKept = std::min(kept, bucket.ordered);
  for (size_t i = kept; i < bucket.members.size(); ++i) {
    Component* member = bucket.members[i];
    if (!member) continue;
    if (i < bucket.ordered) ++orderedKept;
    member->indexSlot_ = static_cast<uint32_t>(kept);
    bucket.members[kept++] = member;
  }
  bucket.members.resize(kept);
  bucket.ordered = orderedKept;
  bucket.holes = 0;
}

Component* ComponentIndex::anyMember(const Bucket& bucket) {
  for (Component* member : bucket.members) {
    if (member) return member;
  }
  return nullptr;
}

void ComponentIndex::resolve(Query& query) {
  query.refillsSeen = refills_;
  // A bucket's type is told by any of its members; one met empty waits for its first member.
  auto matches = [&](size_t b) { return query.matches(anyMember(buckets_[b])) != nullptr; };
  std::erase_if(query.unknown, [&](size_t b) {
    if (!anyMember(buckets_[b])) return false;
    if (matches(b)) query.buckets.push_back(b);
    return true;
  });
  for (; query.resolved < buckets_.size(); ++query.resolved) {
    const size_t b = query.resolved;
    if (!anyMember(buckets_[b])) {
      query.unknown.push_back(b);
    } else if (matches(b)) {
      query.buckets.push_back(b);
    }
  }
}

ComponentIndex::Query& ComponentIndex::resolved(size_t id, Cast matches) {
  if (id >= queries_.size()) queries_.resize(id + 1);
  Query& query = queries_[id];
  query.matches = matches;
  if (query.resolved < buckets_.size() || (!query.unknown.empty() && query.refillsSeen != refills_)) resolve(query);
  return query;
}

uint64_t ComponentIndex::stampOf(const Query& query) const {
  // Versions only grow, so the sum changes whenever any matching bucket did. A move elsewhere
  // in the tree leaves the order of these members as it was.
  uint64_t stamp = 0;
  for (size_t b : query.buckets) stamp += buckets_[b].version;
  return stamp;
}

const std::vector<Component*>& ComponentIndex::items(size_t id, Cast matches) {
  Query& query = resolved(id, matches);
  if (const uint64_t stamp = stampOf(query); stamp != query.stamp) {
    rebuild(query);
    query.stamp = stamp;
  }
  return query.items;
}

bool ComponentIndex::treeBefore(const Component* a, const Component* b) {
  const uint64_t rankA = a->owner_->order_, rankB = b->owner_->order_;
  return rankA != rankB ? rankA < rankB : a->serial_ < b->serial_;
}

void ComponentIndex::settle(Bucket& bucket) {
  if (bucket.holes > 0) closeHoles(bucket);
  std::vector<Component*>& members = bucket.members;
  if (bucket.ordered == members.size()) return;
  const auto newcomers = members.begin() + static_cast<std::ptrdiff_t>(bucket.ordered);
  std::sort(newcomers, members.end(), treeBefore);
  // Members before the first newcomer's place stay where they are, slots and all.
  const auto from = std::upper_bound(members.begin(), newcomers, *newcomers, treeBefore);
  scratch_.clear();
  std::merge(from, newcomers, newcomers, members.end(), std::back_inserter(scratch_), treeBefore);
  std::copy(scratch_.begin(), scratch_.end(), from);
  for (size_t i = static_cast<size_t>(from - members.begin()); i < members.size(); ++i) {
    members[i]->indexSlot_ = static_cast<uint32_t>(i);
  }
  bucket.ordered = members.size();
}

void ComponentIndex::rebuild(Query& query) {
  if (!ranks_.current()) ranks_.refresh(world_.activeScene(), world_.persistentScene());
  query.items.clear();
  // A few ordered buckets are merged one by one; many are cheaper put together and sorted.
  constexpr size_t kMergedBuckets = 4;
  const bool merge = query.buckets.size() <= kMergedBuckets;
  for (size_t b : query.buckets) {
    Bucket& bucket = buckets_[b];
    if (!merge) {
      if (bucket.holes > 0) closeHoles(bucket);
      query.items.insert(query.items.end(), bucket.members.begin(), bucket.members.end());
      continue;
    }
    settle(bucket);
    if (query.items.empty()) {
      query.items.assign(bucket.members.begin(), bucket.members.end());
      continue;
    }
    scratch_.clear();
    std::merge(query.items.begin(), query.items.end(), bucket.members.begin(), bucket.members.end(),
               std::back_inserter(scratch_), treeBefore);
    query.items.assign(scratch_.begin(), scratch_.end());
  }
  if (!merge) std::sort(query.items.begin(), query.items.end(), treeBefore);
}

}  // namespace engine
