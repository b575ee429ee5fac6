#pragma once
// The object the scenery recyclers measure the car by: the one named "Player", else the car.
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/Role.h"

inline engine::SceneObject* FindScenePlayer(engine::World& world) {
  if (engine::SceneObject* named = world.findObject("Player")) return named;
  Role* car = Role::Instance();
  return car ? &car->object() : nullptr;
}
