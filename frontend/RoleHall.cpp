#include "frontend/RoleHall.h"

#include "engine/scene/SceneObject.h"

void RoleHall::SetCarState(HallCarState s) {
  state = s;
  ++setCount_;
  if (engine::SceneObject* car = car_shop.get()) car->setActive(true);
}

void RoleHall::ChangeCarShow(int index) {
  for (size_t i = 0; i < cars.size(); ++i) {
    if (engine::SceneObject* car = cars[i].get()) car->setActive(static_cast<int>(i) == index);
  }
}
