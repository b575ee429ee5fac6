#pragma once
// Oriented box colliders, their overlaps and the contact events of each step.
//
// step() recomputes the boxes that moved, finds overlapping pairs with a sort-and-sweep
// along world z (roads run along +z, so the sorted order barely changes between steps and
// the insertion sort is close to linear), confirms them with the separating axis test and
// compares the pairs with the previous step's:
//   - a new pair gives Enter, a kept pair Stay, a lost pair Exit (separated, disabled,
//     removed, or its layers stopped interacting);
//   - a pair whose type changed (a box became a trigger) exits as the old type and enters
//     as the new one in the same step.
// Events are ordered by (a, b) with a < b, so a run is deterministic whatever the order of
// adds and moves. The list stays valid until the next step, so handlers may add, remove
// and move colliders while walking it.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/NodeReuse.h"
#include "engine/physics/OrientedBox.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::physics {

class PhysicsWorld {
 public:
  struct OverlapPair {
    ColliderId a = kNoCollider;  // a < b
    ColliderId b = kNoCollider;
    ContactType type = ContactType::Trigger;
    std::uint64_t userDataA = 0;
    std::uint64_t userDataB = 0;
  };

  // A layer outside 0..31 is logged and replaced by 0.
  [[nodiscard]] ColliderId add(const BoxCollider& collider);
  // Pairs with the removed collider exit at the next step. False for an unknown id.
  bool remove(ColliderId id);
  [[nodiscard]] bool contains(ColliderId id) const { return slotOf_.contains(id); }
  [[nodiscard]] size_t size() const { return colliders_.size(); }
  // A copy of the collider's data, or nullopt for an unknown id.
  [[nodiscard]] std::optional<BoxCollider> get(ColliderId id) const;

  // Setters return false (and log) for an unknown id. Changes take effect at the next step.
  bool set(ColliderId id, const BoxCollider& collider);
  bool setPose(ColliderId id, const Pose& pose);
  bool setPosition(ColliderId id, const glm::vec3& position);
  bool setRotation(ColliderId id, const glm::quat& rotation);
  bool setBox(ColliderId id, const glm::vec3& center, const glm::vec3& size);
  bool setEnabled(ColliderId id, bool enabled);
  bool setTrigger(ColliderId id, bool trigger);
  bool setKinematic(ColliderId id, bool kinematic);
  bool setLayer(ColliderId id, int layer);
  bool setUserData(ColliderId id, std::uint64_t userData);

  LayerMatrix& layers() { return layers_; }
  const LayerMatrix& layers() const { return layers_; }

  // Runs one step and returns its events.
  const std::vector<ContactEvent>& step();
  [[nodiscard]] const std::vector<ContactEvent>& events() const { return events_; }
  // The pairs found overlapping by the last step, ordered by (a, b).
  [[nodiscard]] const std::vector<OverlapPair>& overlappingPairs() const { return pairs_; }

  // The type two colliders would pair as if they overlapped; nullopt when neither is
  // kinematic or their layers don't interact.
  [[nodiscard]] std::optional<ContactType> pairType(const BoxCollider& a, const BoxCollider& b) const;

 private:
  struct Entry {
    ColliderId id = kNoCollider;
    BoxCollider data;
    OrientedBox box;
    Aabb aabb;
    bool dirty = true;
    bool usable = false;  // enabled and with a finite box
  };

  // Applies `change` to a collider's data and marks it for the next step.
  template <class Change>
  bool edit(ColliderId id, const char* what, Change&& change);
  void refresh(Entry& entry);
  void sortOrder();
  void findPairs(std::vector<OverlapPair>& out) const;
  void diff(const std::vector<OverlapPair>& previous, const std::vector<OverlapPair>& current);

  std::vector<Entry> colliders_;  // dense; removal swaps the last one in
  using SlotMap = std::unordered_map<ColliderId, std::uint32_t>;
  SlotMap slotOf_;
  NodeReuse<SlotMap> slotNodes_;
  std::vector<std::uint32_t> order_;  // slots sorted by aabb.min.z
  std::vector<OverlapPair> pairs_;
  std::vector<OverlapPair> scratch_;
  std::vector<ContactEvent> events_;
  LayerMatrix layers_;
  ColliderId nextId_ = 1;
};

}  // namespace engine::physics
