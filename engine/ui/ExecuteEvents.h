#pragma once
// Sending an event to the components of an object that implement its handler interface.
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine::ui {

// Calls `fn(handler)` on every enabled component of `object` implementing H; true if any.
// A handler that throws is logged (engine/ui/UiEvent.h) and the others still run.
template <class H, class Fn>
bool execute(SceneObject* object, Fn&& fn) {
  if (!object || !object->activeInHierarchy()) return false;
  std::vector<Ref<Component>> targets;
  for (size_t i = 0; i < object->componentCount(); ++i) {
    Component* c = object->component(i);
    if (c->isActiveAndEnabled() && !c->isDestroying() && dynamic_cast<H*>(c)) targets.emplace_back(c);
  }
  for (const Ref<Component>& t : targets) {
    // A handler may have been disabled or destroyed by an earlier one.
    if (Component* c = t.get(); c && c->isActiveAndEnabled() && !c->isDestroying()) {
      guardedUiCall(c, [&] { fn(*dynamic_cast<H*>(c)); });
    }
  }
  return !targets.empty();
}

template <class H>
bool hasHandler(const SceneObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  for (size_t i = 0; i < object->componentCount(); ++i) {
    Component* c = object->component(i);
    if (c->isActiveAndEnabled() && !c->isDestroying() && dynamic_cast<H*>(c)) return true;
  }
  return false;
}

// The nearest of `object` and its ancestors with a handler for H.
template <class H>
SceneObject* eventHandler(SceneObject* object) {
  for (SceneObject* node = object; node; node = node->parent()) {
    if (hasHandler<H>(node)) return node;
  }
  return nullptr;
}

// Sends to the nearest handler; returns the object that took it.
template <class H, class Fn>
SceneObject* executeHierarchy(SceneObject* object, Fn&& fn) {
  SceneObject* target = eventHandler<H>(object);
  if (target) execute<H>(target, fn);
  return target;
}

}  // namespace engine::ui
