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
  // Inline, with the logging kept out of line: the World calls these for every behaviour every
  // frame.
  static void update(Behaviour& behaviour) {
    try {
      behaviour.onUpdate();
    } catch (...) {
      reportThrow(behaviour, "onUpdate");
    }
  }
  static void lateUpdate(Behaviour& behaviour) {
    try {
      behaviour.onLateUpdate();
    } catch (...) {
      reportThrow(behaviour, "onLateUpdate");
    }
  }
  static void focus(Behaviour& behaviour, bool focused);
  static void pause(Behaviour& behaviour, bool paused);
  static void contact(Behaviour& behaviour, ContactPhase phase, const Contact& contact);
  static void gui(Behaviour& behaviour);

  // Logs the exception being handled; call it only from inside a catch block.
  [[gnu::cold]] static void reportThrow(const Component& component, const char* callback);
};

}  // namespace engine
