#pragma once
#include "engine/physics/BoxCollider.h"

namespace engine::physics {

// Trigger: at least one of the two boxes is a trigger. Collision: neither is, and at least
// one is kinematic.
enum class ContactType { Trigger, Collision };
enum class ContactPhase { Enter, Stay, Exit };

// One pair's change in one step. `a` < `b`; the user data is copied in so that an exit for
// a removed collider still says whose it was.
struct ContactEvent {
  ContactType type = ContactType::Trigger;
  ContactPhase phase = ContactPhase::Enter;
  ColliderId a = kNoCollider;
  ColliderId b = kNoCollider;
  std::uint64_t userDataA = 0;
  std::uint64_t userDataB = 0;

  friend bool operator==(const ContactEvent&, const ContactEvent&) = default;
};

}  // namespace engine::physics
