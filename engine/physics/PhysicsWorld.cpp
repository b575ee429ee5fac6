/*
 * Stores boxes in a dense array, with a map from id to slot and a separate list of slots in sweep
 * order. Setters only change stored data and mark the entry; step() then rebuilds marked boxes,
 * sorts, collects overlapping pairs and compares them with the pairs of the step before to produce
 * events. Adding or removing a collider must keep the array, the map and the sweep order in
 * agreement.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite(const BoxCollider& c) {
  const glm::quat& q = c.pose.rotation;
  // The squared length check rejects a near-zero quaternion, which fromLocal() could not normalize
  // into a rotation.
  return finite(c.center) && finite(c.size) && finite(c.pose.position) && finite(c.pose.scale) &&
         std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
         glm::dot(q, q) > 1e-12f;
}

// LayerMatrix::interact answers false for a layer out of range, so without this fallback such a
// collider would pair with nothing.
int checkedLayer(int layer) {
  if (LayerMatrix::valid(layer)) return layer;
  log::warn("physics", "collider layer {} is outside 0..31; using 0", layer);
  return 0;
}

bool pairLess(const PhysicsWorld::OverlapPair& x, const PhysicsWorld::OverlapPair& y) {
  return x.a != y.a ? x.a < y.a : x.b < y.b;
}

}  // namespace

ColliderId PhysicsWorld::add(const BoxCollider& collider) {
  const ColliderId id = nextId_++;
  Entry entry;
  entry.id = id;
  entry.data = collider;
  entry.data.layer = checkedLayer(collider.layer);
  const auto slot = static_cast<std::uint32_t>(colliders_.size());
  // The entry starts dirty and unusable; the next step builds its box and moves its slot from the
  // end of order_ to its sorted place.
  colliders_.push_back(entry);
  slotNodes_.insert(slotOf_, id, slot);
  order_.push_back(slot);
  return id;
}

bool PhysicsWorld::remove(ColliderId id) {
  const auto it = slotOf_.find(id);
  if (it == slotOf_.end()) {
    log::warn("physics", "remove: no collider {}", id);
    return false;
  }
  const std::uint32_t slot = it->second;
  const auto last = static_cast<std::uint32_t>(colliders_.size() - 1);
  slotNodes_.erase(slotOf_, id);
  // Keep the sweep order: drop the removed slot, rename the moved one.
  order_.erase(std::find(order_.begin(), order_.end(), slot));
  // The last entry fills the gap, so its map value and its slot number in order_ must change too.
  // Removing slot 1 of 4 with order_ {2, 1, 3, 0} first leaves {2, 3, 0}, then renames 3 to give
  // {2, 1, 0}. Erasing first matters: otherwise two elements would read 1.
  if (slot != last) {
    colliders_[slot] = std::move(colliders_[last]);
    slotOf_[colliders_[slot].id] = slot;
    *std::find(order_.begin(), order_.end(), last) = slot;
  }
  colliders_.pop_back();
  return true;
}

std::optional<BoxCollider> PhysicsWorld::get(ColliderId id) const {
  const auto it = slotOf_.find(id);
  if (it == slotOf_.end()) return std::nullopt;
  return colliders_[it->second].data;
}

// Leaves the world box alone until the next step, so several edits of one collider between steps
// cost a single rebuild.
template <class Change>
bool PhysicsWorld::edit(ColliderId id, const char* what, Change&& change) {
  const auto it = slotOf_.find(id);
  if (it == slotOf_.end()) {
    log::warn("physics", "{}: no collider {}", what, id);
    return false;
  }
  Entry& entry = colliders_[it->second];
  change(entry.data);
  entry.dirty = true;
  return true;
}

bool PhysicsWorld::set(ColliderId id, const BoxCollider& collider) {
  return edit(id, "set", [&](BoxCollider& c) {
    c = collider;
    c.layer = checkedLayer(collider.layer);
  });
}

bool PhysicsWorld::setPose(ColliderId id, const Pose& pose) {
  return edit(id, "setPose", [&](BoxCollider& c) { c.pose = pose; });
}

bool PhysicsWorld::setPosition(ColliderId id, const glm::vec3& position) {
  return edit(id, "setPosition", [&](BoxCollider& c) { c.pose.position = position; });
}

bool PhysicsWorld::setRotation(ColliderId id, const glm::quat& rotation) {
  return edit(id, "setRotation", [&](BoxCollider& c) { c.pose.rotation = rotation; });
}

bool PhysicsWorld::setBox(ColliderId id, const glm::vec3& center, const glm::vec3& size) {
  return edit(id, "setBox", [&](BoxCollider& c) {
    c.center = center;
    c.size = size;
  });
}

bool PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
  return edit(id, "setEnabled", [&](BoxCollider& c) { c.enabled = enabled; });
}

bool PhysicsWorld::setTrigger(ColliderId id, bool trigger) {
  return edit(id, "setTrigger", [&](BoxCollider& c) { c.trigger = trigger; });
}

bool PhysicsWorld::setKinematic(ColliderId id, bool kinematic) {
  return edit(id, "setKinematic", [&](BoxCollider& c) { c.kinematic = kinematic; });
}

bool PhysicsWorld::setLayer(ColliderId id, int layer) {
  return edit(id, "setLayer", [&](BoxCollider& c) { c.layer = checkedLayer(layer); });
}

bool PhysicsWorld::setUserData(ColliderId id, std::uint64_t userData) {
  return edit(id, "setUserData", [&](BoxCollider& c) { c.userData = userData; });
}

std::optional<ContactType> PhysicsWorld::pairType(const BoxCollider& a, const BoxCollider& b) const {
  // Boxes that nothing moves never report to each other (blocks laid side by side, a bomb
  // next to a block); that also keeps the sweep from testing the static road against itself.
  if (!a.kinematic && !b.kinematic) return std::nullopt;
  if (!layers_.interact(a.layer, b.layer)) return std::nullopt;
  return a.trigger || b.trigger ? ContactType::Trigger : ContactType::Collision;
}

void PhysicsWorld::refresh(Entry& entry) {
  entry.dirty = false;
  const BoxCollider& c = entry.data;
  // Leaves before the bounds are touched, so the bad values don't reach the keys that sortOrder()
  // compares. The entry stays out of pairs until an edit marks it again and it passes this check.
  if (!finite(c)) {
    if (c.enabled) log::warn("physics", "collider {} has a non-finite box or pose; ignored", entry.id);
    entry.usable = false;
    return;
  }
  entry.box = OrientedBox::fromLocal(c.center, c.size, c.pose.position, c.pose.rotation, c.pose.scale);
  entry.aabb = entry.box.bounds();
  entry.usable = c.enabled;
}

void PhysicsWorld::sortOrder() {
  // Insertion sort: the order from the last step is nearly right, so this is about linear.
  for (size_t i = 1; i < order_.size(); ++i) {
    const std::uint32_t slot = order_[i];
    const float key = colliders_[slot].aabb.min.z;
    size_t j = i;
    // Shifts larger keys right to open a place: with keys 1, 5, 3 the 3 moves before the 5. Equal
    // keys keep their order, which doesn't affect the events because findPairs() sorts its result
    // by id.
    while (j > 0 && colliders_[order_[j - 1]].aabb.min.z > key) {
      order_[j] = order_[j - 1];
      --j;
    }
    order_[j] = slot;
  }
}

void PhysicsWorld::findPairs(std::vector<OverlapPair>& out) const {
  out.clear();
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    const Entry& x = colliders_[order_[i]];
    if (!x.usable) continue;
    for (size_t j = i + 1; j < n; ++j) {
      const Entry& y = colliders_[order_[j]];
      // The list is sorted by min.z, so once one box starts beyond x's far end, the later ones do
      // too. With x ending at z = 4, a box starting at 4.5 ends the scan, while one starting at
      // exactly 4 is still tested.
      if (y.aabb.min.z > x.aabb.max.z) break;
      if (!y.usable || !x.aabb.overlaps(y.aabb)) continue;
      const std::optional<ContactType> type = pairType(x.data, y.data);
      if (!type || !overlaps(x.box, y.box)) continue;
      // Sweep order follows position, not id, so the pair is put in id order here, with each user
      // data value following its own collider.
      const bool xFirst = x.id < y.id;
      const Entry& lo = xFirst ? x : y;
      const Entry& hi = xFirst ? y : x;
      out.push_back({lo.id, hi.id, *type, lo.data.userData, hi.data.userData});
    }
  }
  std::sort(out.begin(), out.end(), pairLess);
}

// Merges two lists that must both be sorted by pairLess, which ignores the type. Going from
// {(1,2), (1,4)} to {(1,2), (2,3)} gives Stay for (1,2), Exit for (1,4), then Enter for (2,3).
// Exits use the previous pair's copied user data, so they need no lookup of a collider that may be
// gone.
void PhysicsWorld::diff(const std::vector<OverlapPair>& previous, const std::vector<OverlapPair>& current) {
  events_.clear();
  const auto emit = [this](const OverlapPair& p, ContactPhase phase) {
    events_.push_back({p.type, phase, p.a, p.b, p.userDataA, p.userDataB});
  };
  size_t i = 0;
  size_t j = 0;
  while (i < previous.size() || j < current.size()) {
    if (j == current.size() || (i < previous.size() && pairLess(previous[i], current[j]))) {
      emit(previous[i++], ContactPhase::Exit);
    } else if (i == previous.size() || pairLess(current[j], previous[i])) {
      emit(current[j++], ContactPhase::Enter);
    } else {
      if (previous[i].type == current[j].type) {
        emit(current[j], ContactPhase::Stay);
      } else {
        emit(previous[i], ContactPhase::Exit);
        emit(current[j], ContactPhase::Enter);
      }
      ++i;
      ++j;
    }
  }
}

// The order is fixed: sorting needs the rebuilt bounds, the sweep needs the sorted list, and the
// comparison needs the old pairs before the swap replaces them. After the swap, scratch_ holds the
// old list, whose storage the next step reuses.
const std::vector<ContactEvent>& PhysicsWorld::step() {
  for (Entry& entry : colliders_)
    if (entry.dirty) refresh(entry);
  sortOrder();
  findPairs(scratch_);
  diff(pairs_, scratch_);
  std::swap(pairs_, scratch_);
  return events_;
}

}  // namespace engine::physics
