/*
 * Keeps one list of enabled colliders in step with the box world and turns its contact events into
 * calls on scene objects. Colliders join and leave through add() and remove(); step() first lets
 * each one push its changed pose, then runs the box world, then delivers the events. While poses
 * are pushed, parent-body lookups use a snapshot taken at the start of the step.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace engine {

PhysicsSystem& PhysicsSystem::of(World& world) {
  if (PhysicsSystem* existing = world.service<PhysicsSystem>()) return *existing;
  return world.addService<PhysicsSystem>(world);
}

physics::ColliderId PhysicsSystem::add(Collider& collider) {
  // Reads pushed_, so the collider must have filled it before registering, as onEnable() does.
  const physics::ColliderId id = physics_.add(collider.pushed_);
  nodes_.insert(colliders_, id, Ref<Collider>(collider));
  collider.systemSlot_ = static_cast<std::uint32_t>(registered_.size());
  registered_.push_back(&collider);
  return id;
}

void PhysicsSystem::remove(Collider& collider) {
  physics_.remove(collider.id_);
  nodes_.erase(colliders_, collider.id_);
  // The order of the sync does not matter: each box only hands its own data over.
  Collider* last = registered_.back();
  // Swap with the last entry: removing slot 1 of 4 moves slot 3 into 1. If the collider is itself
  // last, these writes change nothing and the pop removes it.
  registered_[collider.systemSlot_] = last;
  last->systemSlot_ = collider.systemSlot_;
  registered_.pop_back();
}

std::uint64_t PhysicsSystem::bodiesRevision() const {
  if (syncing_) return bodiesRevision_;
  return world_.treeRevision() + world_.lookupVersion<Rigidbody>();
}

bool PhysicsSystem::underBody(const SceneObject& object) const {
  if (!syncing_) return object.getComponentInParent<Rigidbody>() != nullptr;
  for (const Rigidbody* body : bodies_) {
    for (const SceneObject* node = &object; node; node = node->parent()) {
      if (node == &body->object()) return true;
    }
  }
  return false;
}

void PhysicsSystem::step() {
  world_.collect(bodies_);
  // Must be captured before syncing_ is set, because from then on bodiesRevision() just returns
  // this field.
  bodiesRevision_ = bodiesRevision();
  syncing_ = true;
  for (Collider* collider : registered_) collider->sync();
  syncing_ = false;
  // Handlers may add or remove colliders; the world's event list stays valid until the next step.
  const std::vector<physics::ContactEvent>& events = physics_.step();
  for (const physics::ContactEvent& event : events) {
    // Looked up afresh for each event, since a handler of an earlier one may have unregistered
    // either collider.
    auto a = colliders_.find(event.a);
    auto b = colliders_.find(event.b);
    // A removed collider's exit has nobody left to tell on its side.
    Ref<Collider> colliderA = a != colliders_.end() ? a->second : Ref<Collider>();
    Ref<Collider> colliderB = b != colliders_.end() ? b->second : Ref<Collider>();
    const bool trigger = event.type == physics::ContactType::Trigger;
    ContactPhase phase = trigger ? ContactPhase::TriggerEnter : ContactPhase::CollisionEnter;
    if (event.phase == physics::ContactPhase::Stay) phase = trigger ? ContactPhase::TriggerStay : ContactPhase::CollisionStay;
    if (event.phase == physics::ContactPhase::Exit) phase = trigger ? ContactPhase::TriggerExit : ContactPhase::CollisionExit;
    auto tell = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
      Collider* receiver = self.get();
      if (!receiver || receiver->isDestroying()) return;
      Contact contact;
      contact.otherCollider = Ref<Component>(other.get());
      contact.otherObject = other ? Ref<SceneObject>(other->object()) : Ref<SceneObject>();
      // Enter and Stay need a live other object, but an Exit is still delivered without one, so
      // the receiver can end what the Enter began.
      if (!contact.otherObject && phase != ContactPhase::TriggerExit && phase != ContactPhase::CollisionExit) return;
      world_.sendContact(receiver->object(), phase, contact);
    };
    tell(colliderA, colliderB);
    tell(colliderB, colliderA);
  }
}

}  // namespace engine
