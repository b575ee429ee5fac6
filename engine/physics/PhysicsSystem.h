#pragma once
// The physics phase of the frame: mirrors every registered collider's transform into the
// PhysicsWorld, steps it, and sends each contact event to the behaviours of both objects
// (onTriggerEnter/Stay/Exit, onCollisionEnter/Stay/Exit), in the world's deterministic order.
// An event whose object has been destroyed meanwhile is dropped.
#include "engine/physics/NodeReuse.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"

#include <unordered_map>

namespace engine {

class Collider;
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
  void remove(physics::ColliderId id);

  World& world_;
  physics::PhysicsWorld physics_;
  using ColliderMap = std::unordered_map<physics::ColliderId, Ref<Collider>>;
  ColliderMap colliders_;
  physics::NodeReuse<ColliderMap> nodes_;
};

}  // namespace engine
