/*
 * Forwards a behaviour's routines and timed invocations to its World's schedulers, passing the
 * behaviour's own address as the owner key. That key lets the stop-all and cancel calls find what
 * this behaviour started, and keeps equal invocation names on different behaviours apart.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

RoutineHandle Behaviour::startRoutine(Routine routine) {
  // The enabled flag is not checked, so a disabled behaviour on an active object can still start
  // routines. A refused routine is destroyed with its parameter, before any of its body has run.
  if (isDestroying() || !object().activeInHierarchy()) {
    log::warn("routine", "a routine could not start because '{}' is inactive or being destroyed", object().name());
    return {};
  }
  return world().routines().start(this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }

void Behaviour::stopAllRoutines() { world().routines().stopAll(this); }

bool Behaviour::isRoutineRunning(RoutineHandle handle) const { return world().routines().isRunning(handle); }

void Behaviour::invoke(std::string name, double delay, std::function<void()> action, InvokeOnDisable onDisable) {
  if (isDestroying()) return;
  world().invocations().schedule(this, std::move(name), delay, 0.0, std::move(action), onDisable);
}

void Behaviour::invokeRepeating(std::string name, double delay, double period, std::function<void()> action,
                                InvokeOnDisable onDisable) {
  if (isDestroying()) return;
  if (period <= 0.0) {
    // Must come before the schedule call, which moves name away.
    log::warn("invoke", "'{}' repeats with a period of {} s; it runs once", name, period);
  }
  world().invocations().schedule(this, std::move(name), delay, period, std::move(action), onDisable);
}

void Behaviour::cancelInvoke(std::string_view name) { world().invocations().cancel(this, name); }

void Behaviour::cancelInvoke() { world().invocations().cancelAll(this); }

bool Behaviour::isInvoking(std::string_view name) const { return world().invocations().isInvoking(this, name); }

bool Behaviour::isInvoking() const { return world().invocations().isInvoking(this); }

}  // namespace engine
