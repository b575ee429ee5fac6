/*
 * Hands ownership of root objects in and out; releasing a non-root gives null.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

// Defined here, where SceneObject is complete, as the owning pointers need to delete roots.
Scene::~Scene() = default;

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> root) {
  roots_.push_back(std::move(root));
  return *roots_.back();
}

std::unique_ptr<SceneObject> Scene::release(SceneObject& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

}  // namespace engine
