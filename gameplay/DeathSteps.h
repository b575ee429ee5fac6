#pragma once
// What the car's contacts with harmful objects share: the hit-point loss with its feedback,
// the death steps at the last hit point, and the car's state as those objects read it.
#include "engine/scene/Contact.h"
#include "engine/scene/World.h"

namespace death {

// The other side of a contact is the car's trigger box (tag "Player").
[[nodiscard]] bool IsPlayer(const engine::Contact& other);
// The car's shield skill is on.
[[nodiscard]] bool SkillActive();
// The car may steer (alive, run moving).
[[nodiscard]] bool CarAlive();
// Sound, vibration and background shake of a harmful touch, by the player's switches.
void HarmFeedback(engine::World& world);
// hp -= 1 and HPUI(-1); true when that was the last hit point.
[[nodiscard]] bool LoseHitPoint();
// The song stops, the result is a loss, the car stops and stops steering, the death page opens;
// a bomb death also clears the bombs ahead of the car.
void RunDeathSteps(bool fromBomb);

}  // namespace death
