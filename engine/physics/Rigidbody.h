#pragma once
// Marks an object (and the colliders on it and below it) as a body moved by game code. Contacts
// need a body on at least one side: two boxes that nothing moves never report to each other.
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody final : public Component {
 public:
  // Kept for the game's authored flags; every body here is moved by code, never simulated.
  bool isKinematic = true;
  bool useGravity = false;
};

}  // namespace engine
