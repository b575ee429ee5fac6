#pragma once
// On the car's trigger volume: routes contacts with blocks (a parent tagged "light") and jump
// steps (tag "JumpStep") to the car, and puts the chosen car model under the car on its first
// frame: built-in models for indexes 0..2, the others loaded by address.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

class RoleCollider : public engine::Behaviour {
 public:
  // Template paths of the built-in car models (scene content).
  std::vector<std::string> cars;
  // What the model goes under (defaults to this object, the car body).
  engine::Ref<engine::SceneObject> carRoot;
  // Builds a model loaded by address (its JSON description) under `parent` (scene content).
  std::function<engine::SceneObject*(const nlohmann::json& model, engine::SceneObject& parent)> buildModel;

  // "Assets/_A/Car/car_{index}.prefab".
  [[nodiscard]] static std::string CarAddress(int index);
  // The side of a jump step by its name: -1 "JumpLStep", 1 "JumpRStep", else 0.
  [[nodiscard]] static int JumpSide(std::string_view name);

 protected:
  void onStart() override;
  void onTriggerEnter(const engine::Contact& other) override;

 private:
  void placeModel(engine::SceneObject& model);
};
