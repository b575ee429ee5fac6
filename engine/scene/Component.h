#pragma once
// Base of everything attached to a scene object.
//
// Lifecycle, called by the World (see engine/app/FrameLoop.h for the frame order):
//   onCreate   once, when the object is first active in the hierarchy (an object built or
//              instantiated inactive runs it at its first activation; a component added to an
//              active object runs it at once, or at the end of the template/scene build);
//   onEnable   each time the component becomes enabled while its object is active in the
//              hierarchy (always after onCreate);
//   onDisable  the mirror of onEnable: each onEnable is followed by exactly one onDisable;
//   onDestroy  once, when destruction takes effect at the end of the frame (only if onCreate ran).
// Within an object, components are called in the order they were added; within a subtree,
// parents before children.
#include "engine/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

class SceneObject;
class Transform;
class World;

class Component : public Tracked {
 public:
  ~Component() override = default;

  SceneObject& object() const { return *owner_; }
  Transform& transform() const;
  // Inline, from the component itself: behaviours and the UI's per-frame code ask it all the
  // time, and the component is at hand where its object often is not.
  World& world() const { return *world_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, created and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return enableCalled_; }
  bool isCreated() const { return created_; }
  // destroy() was called; the component gets no further callbacks.
  bool isDestroying() const { return destroying_; }

  // Destruction takes effect at the end of the frame.
  void destroy();

  template <class T>
  T* getComponent() const;

  // True for the component that makes its object a UI node (the UI's RectTransform): the
  // World counts changes to UI trees apart from the rest (World::uiRevision).
  [[nodiscard]] virtual bool marksUiTree() const { return false; }

  // The UI walks' role word for this component's dynamic type, kept here by engine/ui/UiRoles.h
  // (0 until first asked): the walks ask for it of every component they meet, and a type's
  // roles never change, so a load beats a lookup.
  mutable std::uint32_t uiRoleWord = 0;

 protected:
  Component() = default;

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class Lifecycle;
  friend class ComponentIndex;

  static constexpr uint32_t kNotIndexed = UINT32_MAX;

  SceneObject* owner_ = nullptr;
  World* world_ = nullptr;  // the owner's World
  uint64_t serial_ = 0;  // attach order within the World
  // The index's bucket for this component's type, kept while it is out of the index: pooled
  // objects come and go every few frames, and their components go back without a type lookup.
  uint32_t indexBucket_ = kNotIndexed;
  uint32_t indexSlot_ = kNotIndexed;  // kNotIndexed while not in the index
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;
  bool destroying_ = false;
};

// dynamic_cast<T*>, but for a final T a type check: nothing below T to search for, and the
// per-frame UI walks look up their groups, rects and canvases on every node.
template <class T>
[[nodiscard]] T* componentCast(Component* component) {
  if constexpr (std::is_final_v<T>) {
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {
// Inline: the render stage and the behaviours ask it millions of times a run.
inline Transform& Component::transform() const { return owner_->transform(); }

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
}  // namespace engine
