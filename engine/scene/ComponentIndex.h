#pragma once
// The World's per-type index of the components that lookups can see: those on objects active in
// the hierarchy and not being destroyed (enabled or not; stages check isActiveAndEnabled). The
// World adds and removes components as that changes, so the stages and findFirst/findAll never
// walk the scene tree or cast every component per frame.
//
// Components sit in one bucket per concrete type. A query for T (a base, an interface or a
// concrete type) remembers which buckets hold T and returns them merged in the order of a
// pre-order walk of the scenes (active scene first, then the persistent one; within an object,
// the order the components were added). The merged list is rebuilt only after a member or the
// tree order changed.
//
// A bucket keeps its members in that order, as far as it can: pooled objects come and go every
// few frames while the tree order stands, so a removal leaves a hole and a newcomer waits at the
// end, and the next query that reads the bucket closes the holes and merges the newcomers in.
// An object made, moved or reordered changes the order of its own subtree only (TreeRanks): its
// components leave their places and wait at the end like newcomers, the others keep theirs.
#include "engine/scene/TreeRanks.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class World;

class ComponentIndex {
 public:
  explicit ComponentIndex(World& world) : world_(world) {}
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  // Both are idempotent.
  void add(Component& component);
  void remove(Component& component);
  // `object` was added, moved or reordered; `wasInUiTree` tells where a moved object came from.
  void orderChanged(SceneObject& object, bool wasInUiTree = false);
  // `object` is dying.
  void forget(const SceneObject& object);
  // `component` was enabled or disabled.
  void enabledChanged(const Component& component);
  // Grows with every change above and every add or remove: while it stands still, no object
  // was made, moved, activated, deactivated or destroyed and no component came, went, or was
  // enabled or disabled.
  uint64_t revision() const { return revision_; }
  // The same for the changes that touch a UI tree: an object that is a UI node or lies under
  // one (see Component::marksUiTree). Caches of the UI (layout parts, hit lists, batches) key
  // on it, so objects coming and going elsewhere (a road, its blocks) leave them standing.
  uint64_t uiRevision() const { return uiRevision_; }
  [[nodiscard]] static bool inUiTree(const SceneObject& object);
  // The UI revision of the last change at or under a UI node (0 for other objects): each change
  // stamps the UI nodes from the changed object up to the root with a new revision, so a cache of
  // one canvas's tree keys on its own node and stands while other trees change. It only grows,
  // and a node made later at the same address never repeats an older node's.
  [[nodiscard]] static uint64_t uiRevisionOf(const SceneObject& node);
  // `object` is about to leave its parent: the UI trees it leaves see the change.
  void leavingParent(const SceneObject& object);
  // Something on `object` that the UI walks read changed where the index does not see it (a
  // canvas's sorting override): the UI trees it lies in see a change.
  static void uiChanged(const SceneObject& object);
  // Grows each time an object is made, moved to another parent or scene, or reordered.
  uint64_t treeRevision() const { return treeRevision_; }
  // Grows whenever a T comes into the index, leaves it, or moves in the tree order.
  template <class T>
  uint64_t version();

  // Every indexed component that is a T, in tree order, appended to `out`.
  template <class T>
  void collect(std::vector<T*>& out);
  // The same components read in place, for a loop that runs every frame: no copy. Valid until
  // the next change above (an add, a remove, a move), so the loop must not make, move, activate
  // or destroy anything; one that might uses collect.
  template <class T>
  class View;
  template <class T>
  View<T> view();
  template <class T>
  T* first();

 private:
  using Cast = const void* (*)(const Component*);

  struct Bucket {
    // In tree order up to `ordered`, then newcomers in any order; null = removed. Each member
    // knows its slot.
    std::vector<Component*> members;
    size_t ordered = 0;
    size_t holes = 0;
    uint64_t version = 0;
  };
  struct Query {
    Cast matches = nullptr;
    std::vector<size_t> buckets;  // buckets whose type is a T
    size_t resolved = 0;          // buckets below this index were checked
    std::vector<size_t> unknown;  // checked while empty: their type is not known yet
    uint64_t refillsSeen = UINT64_MAX;  // `unknown` needs no look while refills_ stands
    uint64_t stamp = UINT64_MAX;
    std::vector<Component*> items;  // in tree order
  };

  static size_t nextQueryId();
  template <class T>
  static size_t queryId() {
    static const size_t id = nextQueryId();
    return id;
  }
  template <class T>
  static const void* castTo(const Component* component) {
    return dynamic_cast<const T*>(component);
  }

  const std::vector<Component*>& items(size_t id, Cast matches);
  Query& resolved(size_t id, Cast matches);
  uint64_t stampOf(const Query& query) const;
  uint32_t bucketFor(const std::type_info& type);
  void resolve(Query& query);
  void rebuild(Query& query);
  // Puts the bucket's members in tree order, without holes (the ranks must be current).
  void settle(Bucket& bucket);
  // The components of `root`'s subtree lost their places: they wait among the newcomers.
  void requeue(const SceneObject& root);
  static void closeHoles(Bucket& bucket);
  static Component* anyMember(const Bucket& bucket);
  static bool treeBefore(const Component* a, const Component* b);
  // Stamps the UI nodes from `object` up with a new UI revision; false when there are none.
  bool markUiChange(const SceneObject& object);

  World& world_;
  std::unordered_map<std::type_index, uint32_t> bucketOf_;
  std::vector<Bucket> buckets_;
  std::vector<Query> queries_;  // by query id
  TreeRanks ranks_;
  uint64_t refills_ = 0;  // grows each time an empty bucket gets a member
  uint64_t revision_ = 0;
  uint64_t uiRevision_ = 0;
  uint64_t treeRevision_ = 0;
  std::vector<Component*> scratch_;
};

template <class T>
class ComponentIndex::View {
  static_assert(std::is_base_of_v<Component, T>, "a view casts statically: T must be a component type");

 public:
  class iterator {
   public:
    explicit iterator(Component* const* at) : at_(at) {}
    T* operator*() const { return static_cast<T*>(*at_); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const iterator&) const = default;

   private:
    Component* const* at_;
  };

  explicit View(std::span<Component* const> items) : items_(items) {}
  iterator begin() const { return iterator(items_.data()); }
  iterator end() const { return iterator(items_.data() + items_.size()); }
  [[nodiscard]] std::size_t size() const { return items_.size(); }
  [[nodiscard]] bool empty() const { return items_.empty(); }

 private:
  std::span<Component* const> items_;
};

template <class T>
ComponentIndex::View<T> ComponentIndex::view() {
  return View<T>(items(queryId<T>(), &castTo<T>));
}

template <class T>
uint64_t ComponentIndex::version() {
  return stampOf(resolved(queryId<T>(), &castTo<T>));
}

template <class T>
void ComponentIndex::collect(std::vector<T*>& out) {
  for (Component* component : items(queryId<T>(), &castTo<T>)) {
    if constexpr (std::is_base_of_v<Component, T>) {
      out.push_back(static_cast<T*>(component));
    } else {
      out.push_back(dynamic_cast<T*>(component));
    }
  }
}

template <class T>
T* ComponentIndex::first() {
  const std::vector<Component*>& found = items(queryId<T>(), &castTo<T>);
  if (found.empty()) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(found.front());
  } else {
    return dynamic_cast<T*>(found.front());
  }
}

}  // namespace engine
