/*
 * Places the chosen car model under carRoot and passes trigger contacts on to the enabled Role.
 * Built-in models are placed at once in onStart, loaded ones later from a callback, and both end
 * in placeModel, which also registers the model with the jump animation.
 */
#include "gameplay/RoleCollider.h"

#include "core/PlayerCenter.h"
#include "core/assets/MyAAManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "gameplay/CarParts.h"
#include "gameplay/Role.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

std::string RoleCollider::CarAddress(int index) { return fmt::format("Assets/_A/Car/car_{}.prefab", index); }

// Matches anywhere in the name, so a step called "JumpLStep (2)" still gives -1.
int RoleCollider::JumpSide(std::string_view name) {
  if (name.find("JumpLStep") != std::string_view::npos) return -1;
  if (name.find("JumpRStep") != std::string_view::npos) return 1;
  return 0;
}

void RoleCollider::onStart() {
  if (!carRoot) carRoot = object();
  PlayerCenter* player = PlayerCenter::Instance();
  const int index = player ? player->CarIndex() : 0;
  // Without a PlayerCenter the index is 0, a built-in model. A negative index or one from 3 up is
  // loaded by address.
  if (index >= 0 && index < 3) {
    if (static_cast<size_t>(index) >= cars.size()) {
      engine::log::warn("car", "no built-in model for car {}", index);
      return;
    }
    if (engine::SceneObject* model = world().instantiate(cars[static_cast<size_t>(index)], carRoot.get())) placeModel(*model);
    return;
  }
  Vantor::MyAAManager* aa = Vantor::MyAAManager::Instance();
  if (!aa) return;
  // The load may finish after this object is destroyed, so the callback holds a Ref and checks it
  // before use.
  engine::Ref<RoleCollider> self = this;
  aa->RequestAA<nlohmann::json>(CarAddress(index), [self, index](Vantor::MyAAManager::Ptr<nlohmann::json> model) {
    // The car runs without a visible model until (unless) its load completes.
    if (!self || !model || !self->carRoot || !self->buildModel) {
      if (!model) engine::log::warn("car", "car model {} did not load", index);
      return;
    }
    if (engine::SceneObject* built = self->buildModel(*model, *self->carRoot)) self->placeModel(*built);
  });
}

// Clears whatever offset, turn or scale the model came with, so it sits exactly on its parent.
void RoleCollider::placeModel(engine::SceneObject& model) {
  engine::Transform& t = model.transform();
  t.setLocalScale(glm::vec3(1));
  t.setLocalPosition(glm::vec3(0));
  t.setLocalRotation(glm::quat(1, 0, 0, 0));
  model.setAsFirstSibling();
  if (CarJumpAnim* jump = CarJumpAnim::Instance()) jump->RegisterCar(model);
}

void RoleCollider::onTriggerEnter(const engine::Contact& other) {
  engine::SceneObject* hit = other.otherObject.get();
  Role* role = Role::Instance();
  if (!hit || !role) return;
  engine::SceneObject* parent = hit->parent();
  // The parent's tag is tested first, so an object that matches both ways counts as a block.
  if (parent && parent->compareTag(Role::LightTAG)) {
    role->Triger(*hit);
  } else if (hit->compareTag(Role::jumpTAG)) {
    role->CarJump(JumpSide(hit->name()));
  }
}
