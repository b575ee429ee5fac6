/*
 * Moves nodes about the tree, attaches components and finds descendants by name. Each object is
 * owned by its parent's child list or its scene's root list, so a move takes the owning pointer
 * out of one list and puts it into another. Tree changes are then reported to the component index,
 * and changes of active state go through the World.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : world_(world), scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children and components die with their owner; none of them is called any more.
  for (const auto& component : components_) world_.index_.remove(*component);
  if (rankStale_) world_.index_.forget(*this);
  // Refs read null from here, before the members go: components first, then children, as members
  // are destroyed in reverse order of declaration.
  expireRefs();
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.refreshActive(*this);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // A cycle would leave the subtree owning itself, out of reach of any scene.
  if (parent == this || (parent && parent->isChildOf(*this))) {
    log::error("scene", "'{}' cannot become a child of itself or of its own descendant", name_);
    return;
  }
  // World pose and UI membership are read while the old parent link stands, since both depend on
  // the ancestors.
  const glm::vec3 worldPosition = transform_.position();
  const glm::quat worldRotation = transform_.rotation();
  const glm::vec3 worldScale = transform_.lossyScale();
  const bool wasInUiTree = ComponentIndex::inUiTree(*this);
  world_.index_.leavingParent(*this);

  std::unique_ptr<SceneObject> self = parent_ ? parent_->detach(*this) : scene_->release(*this);
  if (!self) return;
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
    if (&parent->scene() != scene_) setSceneRecursive(parent->scene());
  } else {
    scene_->adopt(std::move(self));
  }
  world_.index_.orderChanged(*this, wasInUiTree);
  transform_.invalidate(true);
  if (keepWorldPose) {
    transform_.setPosition(worldPosition);
    transform_.setRotation(worldRotation);
    const glm::vec3 parentScale = parent ? parent->transform().lossyScale() : glm::vec3(1.0f);
    // Local scale is world scale over parent scale: 2 under a parent of 4 gives 0.5. The floor of
    // 1e-6 avoids division by zero.
    transform_.setLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
  }
  world_.refreshActive(*this);
}

std::unique_ptr<SceneObject> SceneObject::detach(SceneObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  children_.erase(it);
  return owned;
}

void SceneObject::setSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_) child->setSceneRecursive(scene);
}

int SceneObject::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void SceneObject::setSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const int current = siblingIndex();
  if (current < 0) return;
  const int last = static_cast<int>(siblings.size()) - 1;
  // Out of range means last: with four siblings, -1 and 9 both give 3.
  const int target = (index < 0 || index > last) ? last : index;
  if (target == current) return;
  std::unique_ptr<SceneObject> self = std::move(siblings[static_cast<size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  // The target counts positions after the removal: moving A to 2 in A B C D leaves B C D, then B C
  // A D.
  siblings.insert(siblings.begin() + target, std::move(self));
  world_.index_.orderChanged(*this);
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* node = parent_; node; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* node = this;
  while (!path.empty() && node) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    // Empty steps stay on the same node, so "A//B" finds what "A/B" does; a path with no names
    // ends on this object and gives null.
    node = step.empty() ? node : node->findChild(step);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(node == this ? nullptr : node);
}

SceneObject* SceneObject::findInDescendants(std::string_view name) const {
  for (const auto& child : children_) {
    // Skips the child's whole subtree too, since nothing below an inactive object is active.
    if (!child->activeInHierarchy_) continue;
    if (child->name_ == name) return child.get();
    if (SceneObject* found = child->findInDescendants(name)) return found;
  }
  return nullptr;
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
  // Set before componentAttached, as Lifecycle reaches the World through the component.
  component->owner_ = this;
  component->world_ = &world_;
  components_.push_back(std::move(component));
  Component& attached = *components_.back();
  world_.componentAttached(*this, attached);
  return attached;
}

void SceneObject::destroy() { world_.destroy(*this); }

}  // namespace engine
