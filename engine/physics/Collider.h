#pragma once
// A box collider on a scene object. It registers its box with the World's PhysicsSystem while
// enabled and active, follows its object's transform at every physics step, and can be resized
// at run time. Trigger and collision events reach the behaviours of both objects involved.
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class PhysicsSystem;

class Collider : public Component {
 public:
  Collider() = default;
  Collider(glm::vec3 center, glm::vec3 size, bool trigger = false) : center_(center), size_(size), trigger_(trigger) {}
  ~Collider() override;

  const glm::vec3& center() const { return center_; }
  const glm::vec3& size() const { return size_; }
  bool isTrigger() const { return trigger_; }
  void setCenter(const glm::vec3& center);
  void setSize(const glm::vec3& size);
  void setTrigger(bool trigger);

  physics::ColliderId id() const { return id_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  physics::BoxCollider data() const;
  // Whether a Rigidbody sits on this object or above it (searched again after a body came or
  // went or the tree changed).
  bool underBody() const;
  void push();
  // Sends the box again only when something changed since the last push.
  void sync();

  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
  bool trigger_ = false;
  physics::ColliderId id_ = physics::kNoCollider;
  physics::BoxCollider pushed_;
  std::uint32_t pushedPoseVersion_ = 0;  // the transform's world version sync() last read
  std::uint32_t systemSlot_ = 0;         // where the system keeps it while registered
  // Whether a Rigidbody sits on this object or above, as PhysicsSystem::bodiesRevision
  // kinematicRevision_ found it: the parents are searched again only after that moved.
  mutable bool kinematic_ = false;
  mutable std::uint64_t kinematicRevision_ = UINT64_MAX;
  PhysicsSystem* system_ = nullptr;
};

}  // namespace engine
