#pragma once
// A component with per-frame callbacks, routines and timed invocations.
//
// On top of the Component lifecycle (engine/scene/Component.h):
//   onStart        once, before the first onUpdate, after every onCreate/onEnable of its frame;
//                  a behaviour enabled during a frame starts at the beginning of the next one;
//   onUpdate       every frame while active and enabled, after onStart;
//   onLateUpdate   every frame, after routines and invocations;
//   onApplicationFocus / onApplicationPause  on gain and on loss;
//   onTriggerEnter/Stay/Exit, onCollisionEnter/Stay/Exit  in the physics phase;
//   onGui          in the overlay pass of a rendered frame.
// A destroyed behaviour is never called again, by the World or by its routines and invocations.
#include "engine/routine/InvocationScheduler.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Contact.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Behaviour : public Component {
 public:
  bool isStarted() const { return started_; }

  // Routines (engine/routine/Routine.h). Starting one on an inactive object logs and does nothing.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();
  bool isRoutineRunning(RoutineHandle handle) const;

  // Timed invocations (engine/routine/InvocationScheduler.h), on game time.
  void invoke(std::string name, double delay, std::function<void()> action,
              InvokeOnDisable onDisable = InvokeOnDisable::Keep);
  void invokeRepeating(std::string name, double delay, double period, std::function<void()> action,
                       InvokeOnDisable onDisable = InvokeOnDisable::Keep);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;
  bool isInvoking() const;

 protected:
  virtual void onStart() {}
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onTriggerEnter(const Contact& /*other*/) {}
  virtual void onTriggerStay(const Contact& /*other*/) {}
  virtual void onTriggerExit(const Contact& /*other*/) {}
  virtual void onCollisionEnter(const Contact& /*other*/) {}
  virtual void onCollisionStay(const Contact& /*other*/) {}
  virtual void onCollisionExit(const Contact& /*other*/) {}

 private:
  friend class World;
  friend class Lifecycle;

  // Most behaviours have no per-frame hooks, and the World walks every behaviour for each of
  // these every frame. The defaults note that they ran, and the World leaves that hook out for
  // this behaviour from then on. They are private so that no override can call them (which
  // would mark a behaviour that has the hook as one without it).
  virtual void onUpdate() { noUpdate_ = true; }
  virtual void onLateUpdate() { noLateUpdate_ = true; }
  virtual void onGui() { noGui_ = true; }

  size_t slot_ = 0;  // index in the World's update list
  bool started_ = false;
  bool queuedForStart_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  bool noGui_ = false;
};

}  // namespace engine
