#include "frontend/RoleHall.h"

#include "engine/scene/SceneObject.h"

void RoleHall::SetCarState(HallCarState s) {
  state = s;
  ++setCount_;
  if (engine::SceneObject* car = car_shop.get()) car->setActive(true);
}
