#include "engine/tween/TweenTarget.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

TweenTarget::TweenTarget(const SceneObject& object) : TweenTarget(&object) {}
TweenTarget::TweenTarget(const Component& component) : TweenTarget(&component) {}

TweenTarget::TweenTarget(const SceneObject* object) : object_(object), bound_(true) {
  if (object) anchor_ = object->anchor();
}

TweenTarget::TweenTarget(const Component* component) : component_(component), bound_(true) {
  if (component) anchor_ = component->anchor();
}

bool TweenTarget::alive() const {
  if (!bound_) return true;
  if (anchor_.expired()) return false;
  // destroy() marks at once but frees at the end of the frame; the tween stops at the mark.
  if (component_) return !component_->isDestroying();
  return object_ && !object_->isDestroying();
}

}  // namespace engine
