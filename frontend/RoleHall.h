#pragma once
// The showroom behind the hall's pages: a turntable (the models under "cars" and the disc
// "circle") that shows one car at a time and turns at speed_rotate degrees a second, or under a
// drag across its view. Cars 0..2 are the built-in children of "cars"; cars 3..6 are loaded by
// address one after another. A model that fails to load is logged and the chain goes on; that
// car is then shown as built-in car 0. The car asked for last is shown as soon as its model is
// there.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "frontend/HallCarState.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

class PointerHandleEvent;
namespace engine::ui {
struct PointerEventData;
}

class RoleHall : public engine::Behaviour {
 public:
  static constexpr int kFirstLoadedCar = 3;
  static constexpr int kLastLoadedCar = 6;
  static constexpr float kDiscZ = 137.9f;
  // A drag across the whole screen turns the turntable once round.
  static constexpr float kDragDegreesPerScreen = 360;

  bool canmove = false;
  HallCarState state = HallCarState::music;
  engine::Ref<engine::SceneObject> car_shop;  // child "cars": the models, turning
  engine::Ref<engine::SceneObject> circle;    // child "circle": the disc
  float eulerX = 0;
  float euler_circle_X = 90;
  int aacarIdx = kFirstLoadedCar;
  float rotateY = 234;
  float rotateYy = 146;
  float speed_rotate = 30;
  // The models by car index; an empty handle for a car whose model did not load.
  std::vector<engine::Ref<engine::SceneObject>> cars;

  // Set by the scene: builds a loaded model's description under `parent` (in the showroom's
  // layer), and the area whose horizontal drags turn the turntable.
  std::function<engine::SceneObject*(const nlohmann::json& model, engine::SceneObject& parent)> buildModel;
  engine::Ref<PointerHandleEvent> dragArea;

  // Shows the model of car `index` and hides all others. A car still loading shows nothing until
  // it arrives; one whose load failed shows built-in car 0; an index of no car hides all.
  void ChangeCarShow(int index);
  void SetCarState(HallCarState s);
  void StartInit() {}
  // How many times the state was set (the hall's first frame sets it once).
  [[nodiscard]] int setCount() const { return setCount_; }

  // Whether the address chain has finished.
  [[nodiscard]] bool loadingDone() const { return aacarIdx > kLastLoadedCar; }
  // The visible model, or nullptr.
  [[nodiscard]] engine::SceneObject* shownModel() const;

  // "Assets/_A/Car/car_{index}.prefab".
  [[nodiscard]] static std::string CarAddress(int index);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void RequestNext();
  void Arrived(int index, const nlohmann::json* model);
  void ApplyRotations();
  void OnDrag(engine::ui::PointerEventData& data);

  int wanted_ = 0;
  int setCount_ = 0;
};
