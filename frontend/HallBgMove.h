#pragma once
// The showroom's previous/next car buttons (children "Last_car" and "Next_car"): each press
// takes the neighbour of the car in use (in the Cars table, wrapping round at both ends) into
// use at once, shows it and reports it as the shop's USE does.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class RoleHall;
namespace engine::ui {
class Button;
}

class HallBgMove : public engine::Behaviour {
 public:
  int Idx = 0;  // the car these buttons took last
  engine::Ref<engine::ui::Button> lastcar, nextcar;
  engine::Ref<RoleHall> roleHall;  // set by the scene

  // The car `step` places from `index` among `count` cars, wrapping round.
  [[nodiscard]] static int Wrap(int index, int step, int count);

  void OnNextCar();
  void OnLastCar();

 protected:
  void onCreate() override;

 private:
  void Move(int step);
};
