#pragma once
// The physics phase of the frame: mirrors every registered collider's transform into the
// PhysicsWorld, steps it, and sends each contact event to the behaviours of both objects
// (onTriggerEnter/Stay/Exit, onCollisionEnter/Stay/Exit), in the world's deterministic order.
// An event whose object has been destroyed meanwhile is dropped.
#include "engine/physics/NodeReuse.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class World;

class PhysicsSystem {
 public:
  explicit PhysicsSystem(World& world) : world_(world) {}
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The World's system, made on first use.
  static PhysicsSystem& of(World& world);

  physics::PhysicsWorld& physics() { return physics_; }
  void step();

 private:
  friend class Collider;
  physics::ColliderId add(Collider& collider);
  void remove(Collider& collider);
  // Whether a Rigidbody sits on `object` or above it.
  [[nodiscard]] bool underBody(const SceneObject& object) const;
  // Moves whenever a body comes or goes or an object moves in the tree: the only changes that
  // can turn a box kinematic or back.
  [[nodiscard]] std::uint64_t bodiesRevision() const;

  World& world_;
  physics::PhysicsWorld physics_;
  // By id, for the contact events.
  using ColliderMap = std::unordered_map<physics::ColliderId, Ref<Collider>>;
  ColliderMap colliders_;
  physics::NodeReuse<ColliderMap> nodes_;
  // The same colliders packed for the sync of every step, which visits each one: a collider
  // leaves it in onDisable or its destructor, so the pointers are live (Collider::systemSlot_).
  std::vector<Collider*> registered_;
  // While the boxes sync, the bodies as the World's index lists them: every live component of an
  // active object is there, and a synced box's object and all above it are active, so a box
  // compares pointers up its chain instead of type-checking every component above it.
  std::vector<Rigidbody*> bodies_;
  std::uint64_t bodiesRevision_ = 0;  // bodiesRevision() as the sync under way began
  bool syncing_ = false;
};

}  // namespace engine
