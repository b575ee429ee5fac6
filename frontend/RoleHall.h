#pragma once
// The showroom behind the hall's pages: the car of the saved car index, shown in the state the
// tab bar chose. The shop's turning disc and card grid come with the shop page.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "frontend/HallCarState.h"

#include <vector>

class RoleHall : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> car_shop;  // the showroom car, set by the scene
  HallCarState state = HallCarState::music;
  std::vector<engine::Ref<engine::SceneObject>> cars;  // the car models by car index

  // Shows the model of car `index` and hides all others; an index without a model hides all.
  void ChangeCarShow(int index);

  void StartInit() {}
  void SetCarState(HallCarState s);
  [[nodiscard]] int setCount() const { return setCount_; }

 private:
  int setCount_ = 0;
};
