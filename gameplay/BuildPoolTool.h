#pragma once
// On every building out of the pool: while enabled it hears the car's 2-second world z
// report and puts the building back in the pool once the car is more than 40 past it.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class BuildPoolTool : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kBehind = 40;

  // Taken out of the pool (or made) for `car`: counting from now.
  void Init(engine::SceneObject* car);
  void OnBuildZChange(const EventPayload& obj);

  void AddEvent() override;
  void RemoveEvent() override;

  engine::Ref<engine::SceneObject> role;  // the car
  bool isCount = false;

 protected:
  void onEnable() override;
  void onDisable() override;
};
