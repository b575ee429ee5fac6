#pragma once
// What a tween is bound to: a scene object, a component, or nothing. A tween whose target has
// been destroyed (destroy() called, or already gone) is killed silently: its setter and its
// callbacks never run again.
#include "engine/scene/Ref.h"

#include <memory>

namespace engine {

class Component;
class SceneObject;

class TweenTarget {
 public:
  // No target: the tween lives until it ends or is killed.
  TweenTarget() = default;
  TweenTarget(const SceneObject& object);
  TweenTarget(const Component& component);
  // A null pointer or an expired Ref binds to a target that is already gone.
  TweenTarget(const SceneObject* object);
  TweenTarget(const Component* component);
  template <class T>
  TweenTarget(const Ref<T>& ref) : TweenTarget(ref.get()) {}

  bool bound() const { return bound_; }
  // True for no target; for a bound one, while it exists and is not being destroyed.
  bool alive() const;

 private:
  std::weak_ptr<const void> anchor_;
  const SceneObject* object_ = nullptr;
  const Component* component_ = nullptr;
  bool bound_ = false;
};

}  // namespace engine
