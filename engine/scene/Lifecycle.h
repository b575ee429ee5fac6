#pragma once
// The one place that calls component callbacks. Each call is guarded: an exception thrown by a
// callback is logged with the component's type and the callback's name, and the frame goes on.
#include "engine/scene/World.h"

namespace engine {

class Lifecycle {
 public:
  // The object has just become active in the hierarchy: create and enable its components.
  static void activate(SceneObject& object);
  // The object has just become inactive in the hierarchy: disable its components.
  static void deactivate(SceneObject& object);

  static void create(Component& component);
  static void enable(Component& component);
  static void disable(Component& component);
  static void destroy(Component& component);

  static void start(Behaviour& behaviour);
  static void update(Behaviour& behaviour);
  static void lateUpdate(Behaviour& behaviour);
  static void focus(Behaviour& behaviour, bool focused);
  static void pause(Behaviour& behaviour, bool paused);
  static void contact(Behaviour& behaviour, ContactPhase phase, const Contact& contact);
  static void gui(Behaviour& behaviour);
};

}  // namespace engine
