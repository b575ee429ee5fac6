#pragma once
// The physics phase of the frame: mirrors every registered collider's transform into the
// PhysicsWorld, steps it, and sends each contact event to the behaviours of both objects
// (onTriggerEnter/Stay/Exit, onCollisionEnter/Stay/Exit), in the world's deterministic order.
// An event whose object has been destroyed meanwhile is dropped.
#include "engine/physics/NodeReuse.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"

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
  void remove(physics::ColliderId id);
  // Whether a Rigidbody sits on `object` or above it.
  [[nodiscard]] bool underBody(const SceneObject& object) const;

  World& world_;
  physics::PhysicsWorld physics_;
  using ColliderMap = std::unordered_map<physics::ColliderId, Ref<Collider>>;
  ColliderMap colliders_;
  physics::NodeReuse<ColliderMap> nodes_;
  // While the boxes sync, the bodies as the World's index lists them: every live component of an
  // active object is there, and a synced box's object and all above it are active, so a box
  // compares pointers up its chain instead of type-checking every component above it.
  std::vector<Rigidbody*> bodies_;
  bool syncing_ = false;
};

}  // namespace engine
