#pragma once
// The run's effects in "Game": the camera's follow and shake, its post-processing switch and
// the frame-rate governor.
#include "engine/scene/SceneObject.h"

class GameScriptNodeManager;

namespace scenes::game {

// Call once the car is in the scene (the camera follows it).
void addEffects(engine::World& world, engine::SceneObject& camera, GameScriptNodeManager& hub);

}  // namespace scenes::game
