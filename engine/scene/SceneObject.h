#pragma once
// A node of a scene: name, tag, layer, active flag, transform, ordered children and components.
// Objects are made by the World (World::createObject, World::instantiate) and owned by their
// parent, or by their scene when they are roots. Destruction is deferred to the end of the frame.
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Scene;
class World;

class SceneObject : public Tracked {
 public:
  SceneObject(World& world, Scene& scene, std::string name);
  ~SceneObject() override;

  World& world() const { return world_; }
  Scene& scene() const { return *scene_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs onCreate/onEnable or onDisable on every component whose state changes, at once.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // --- hierarchy -----------------------------------------------------------------------------
  SceneObject* parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: a root of its scene), as the last child.
  // keepWorldPose keeps the world position/rotation/scale; otherwise the local values stay.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(-1); }
  bool isChildOf(const SceneObject& ancestor) const;

  // A direct child by name (first match), active or not.
  SceneObject* findChild(std::string_view name) const;
  // A descendant by path of names ("Canvas/Dropdown"); each step looks among direct children.
  SceneObject* find(std::string_view path) const;
  // Depth-first search of the active descendants for the first with this name.
  SceneObject* findInDescendants(std::string_view name) const;

  // --- components ----------------------------------------------------------------------------
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  T& getOrAddComponent();
  template <class T>
  std::vector<T*> getComponents() const;
  // This object first, then descendants depth-first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // getComponentsInChildren without the list: `visit(T&)` for each, in the same order. The visit
  // must not add or remove components or children on the way.
  template <class T, class Visit>
  void forEachComponentInChildren(bool includeInactive, Visit&& visit) const;
  template <class T>
  T* getComponentInParent() const;

  size_t componentCount() const { return components_.size(); }
  Component* component(size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
  }

  // Destruction of this object and its subtree takes effect at the end of the frame.
  void destroy();
  bool isDestroying() const { return destroying_; }

 private:
  friend class World;
  friend class Lifecycle;
  friend class Scene;
  friend class ComponentIndex;
  friend class TreeRanks;

  Component& attach(std::unique_ptr<Component> component);
  std::unique_ptr<SceneObject> detach(SceneObject& child);
  void setSceneRecursive(Scene& scene);

  World& world_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the World when the object joins a scene
  bool destroying_ = false;
  bool uiNode_ = false;  // a component that marks UI trees was added here once
  bool rankStale_ = false;  // made or moved since TreeRanks last brought the ranks up to date
  // On a UI node: the UI revision of the last change at or under it (ComponentIndex::uiRevisionOf).
  mutable uint64_t uiRevision_ = 0;
  SceneObject* parent_ = nullptr;
  // Pre-order rank in the scenes and the end of this subtree's ranks, kept by TreeRanks.
  uint64_t order_ = 0;
  uint64_t orderEnd_ = 0;
  Transform transform_{*this};
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

// The component templates need the complete Component.
#include "engine/scene/Component.h"

namespace engine {

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "addComponent<T>: T must derive from engine::Component");
  return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::getComponent() const {
  for (const auto& c : components_) {
    if (c->isDestroying()) continue;
    if (auto* typed = componentCast<T>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
T& SceneObject::getOrAddComponent() {
  if (T* existing = getComponent<T>()) return *existing;
  return addComponent<T>();
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (c->isDestroying()) continue;
    if (auto* typed = componentCast<T>(c.get())) found.push_back(typed);
  }
  return found;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = getComponent<T>()) return own;
  for (const auto& c : children_) {
    if (T* found = c->getComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  forEachComponentInChildren<T>(includeInactive, [&found](T& each) { found.push_back(&each); });
  return found;
}

template <class T, class Visit>
void SceneObject::forEachComponentInChildren(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->isDestroying()) continue;
    if (auto* typed = componentCast<T>(c.get())) visit(*typed);
  }
  for (const auto& c : children_) c->forEachComponentInChildren<T>(includeInactive, visit);
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* node = this; node; node = node->parent_) {
    if (T* found = node->getComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
