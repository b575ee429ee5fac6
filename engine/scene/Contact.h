#pragma once
// What a behaviour learns about the other side of a trigger or collision event.
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

namespace engine {

class Component;
class SceneObject;

struct Contact {
  Ref<Component> otherCollider;
  Ref<SceneObject> otherObject;
  glm::vec3 point{0.0f};
};

}  // namespace engine
