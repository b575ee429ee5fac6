/*
 * Runs component callbacks and keeps the flags that record which of them a component has had.
 * Activation walks an object's components, creates those not yet created and then enables them;
 * enabling a behaviour that has not started also queues its start with the World. Deactivation
 * disables them and stops their routines, and destruction also cancels invocations. The created,
 * enabled and started flags change before their callback runs, so nested calls see the new state.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/RefSnapshot.h"

#include <exception>

namespace engine {
namespace {

template <class Call>
void guarded(const Component& component, const char* callback, Call&& call) {
  try {
    call();
  } catch (...) {
    Lifecycle::reportThrow(component, callback);
  }
}

// Callbacks may add or remove components; walk a snapshot of refs.
RefSnapshot<Component> snapshot(const SceneObject& object) {
  return RefSnapshot<Component>(object.componentCount(), [&](size_t i) { return object.component(i); });
}

}  // namespace

void Lifecycle::reportThrow(const Component& component, const char* callback) {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("scene", "{}.{} on '{}' threw: {}", typeNameOf(component), callback, component.object().name(),
               e.what());
  } catch (...) {
    log::error("scene", "{}.{} on '{}' threw an unknown exception", typeNameOf(component), callback,
               component.object().name());
  }
}

void Lifecycle::activate(SceneObject& object) {
  for (const Ref<Component>& ref : snapshot(object)) {
    Component* c = ref.get();
    // A callback run earlier in this loop may have destroyed a later component or deactivated the
    // object, so each turn checks again.
    if (!c || c->destroying_ || !object.activeInHierarchy_) continue;
    if (!c->created_) create(*c);
    // onCreate may have disabled the component, marked it for destruction or deactivated the
    // object, or a nested activation may have enabled it already; enableCalled_ then keeps
    // onEnable from running twice.
    if (c->created_ && c->enabled_ && !c->enableCalled_ && !c->destroying_ && object.activeInHierarchy_) enable(*c);
  }
}

void Lifecycle::deactivate(SceneObject& object) {
  for (const Ref<Component>& ref : snapshot(object)) {
    Component* c = ref.get();
    if (!c) continue;
    if (c->enableCalled_) disable(*c);
    // Runs even for a behaviour that was not enabled: disable() leaves routines going, so one may
    // still have some when its object goes inactive.
    if (auto* behaviour = dynamic_cast<Behaviour*>(c)) object.world().routines().stopAll(behaviour);
  }
}

void Lifecycle::create(Component& component) {
  // Set before onCreate, so an activation from inside it does not create again; it stays set if
  // onCreate throws, and activate() still goes on to enable.
  component.created_ = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) component.world().registerBehaviour(*behaviour);
  guarded(component, "onCreate", [&] { component.onCreate(); });
}

void Lifecycle::enable(Component& component) {
  component.enableCalled_ = true;
  component.world().index_.enabledChanged(component);
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    component.world().callStateChanged(*behaviour);
    if (!behaviour->started_) component.world().queueStart(*behaviour);
  }
  guarded(component, "onEnable", [&] { component.onEnable(); });
}

void Lifecycle::disable(Component& component) {
  component.enableCalled_ = false;
  component.world().index_.enabledChanged(component);
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    component.world().callStateChanged(*behaviour);
    component.world().invocations().ownerDisabled(behaviour);
  }
  guarded(component, "onDisable", [&] { component.onDisable(); });
}

void Lifecycle::destroy(Component& component) {
  World& world = component.world();
  // A component never created gets no onDestroy. Routines and invocations are stopped afterwards,
  // which also catches those that onDestroy itself begins.
  if (component.created_) guarded(component, "onDestroy", [&] { component.onDestroy(); });
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    world.routines().stopAll(behaviour);
    world.invocations().cancelAll(behaviour);
    if (component.created_) world.unregisterBehaviour(*behaviour);
  }
}

void Lifecycle::start(Behaviour& behaviour) {
  behaviour.started_ = true;
  behaviour.world().callStateChanged(behaviour);
  guarded(behaviour, "onStart", [&] { behaviour.onStart(); });
}

void Lifecycle::focus(Behaviour& behaviour, bool focused) {
  guarded(behaviour, "onApplicationFocus", [&] { behaviour.onApplicationFocus(focused); });
}

void Lifecycle::pause(Behaviour& behaviour, bool paused) {
  guarded(behaviour, "onApplicationPause", [&] { behaviour.onApplicationPause(paused); });
}

void Lifecycle::contact(Behaviour& behaviour, ContactPhase phase, const Contact& contact) {
  // One name covers all six phases, so the log does not tell which one threw.
  guarded(behaviour, "onContact", [&] {
    switch (phase) {
      case ContactPhase::TriggerEnter: behaviour.onTriggerEnter(contact); break;
      case ContactPhase::TriggerStay: behaviour.onTriggerStay(contact); break;
      case ContactPhase::TriggerExit: behaviour.onTriggerExit(contact); break;
      case ContactPhase::CollisionEnter: behaviour.onCollisionEnter(contact); break;
      case ContactPhase::CollisionStay: behaviour.onCollisionStay(contact); break;
      case ContactPhase::CollisionExit: behaviour.onCollisionExit(contact); break;
    }
  });
}

void Lifecycle::gui(Behaviour& behaviour) {
  guarded(behaviour, "onGui", [&] { behaviour.onGui(); });
}

}  // namespace engine
