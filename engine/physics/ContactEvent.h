#pragma once
#include "engine/physics/BoxCollider.h"

namespace engine::physics {

// A pair reports only when at least one of its boxes is kinematic (moved by game code).
// Trigger: at least one of the two is a trigger. Collision: neither is.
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
