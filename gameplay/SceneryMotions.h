#pragma once
// Small motions of scenery pieces: a steady drift, and a cube that floats up and back down
// whenever the buildings play their build animation.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

#include <functional>

namespace engine {
class Transform;
}

class Movement : public engine::Behaviour {
 public:
  glm::vec3 movementVector{0.0f};  // units per second

 protected:
  void onUpdate() override;
};

class FloatCube : public engine::Behaviour, public IAREvent {
 public:
  engine::Transform* myt = nullptr;
  float floatY = 0;
  float startY = 0;
  // Uniform in [0, 1]; the system's entropy unless a test sets it before creation.
  std::function<float()> random01;

  void AddEvent() override;
  void RemoveEvent() override;
  void OnBuildAnim(const EventPayload& = {});

 protected:
  void onCreate() override;
  void onDestroy() override;
};
