/*
 * Hands out copies of one template and takes them back through a queue of inactive instances.
 * GetObject takes from the front or makes a new copy, ReturnObject adds at the back, and Reset
 * returns the copies still in use.
 */
#include "core/pool/CoinPool.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <vector>

namespace Vantor {

engine::SceneObject* CoinPool::makeInstance() {
  engine::SceneObject* made = world().instantiate(Prefab, &object());
  if (!made) {
    engine::log::error("pool", "CoinPool on {}: no template {}", object().name(), Prefab);
    return nullptr;
  }
  // This mark is how Reset tells the pool's own copies from other children.
  made->getOrAddComponent<PooledObject>().Pool = this;
  return made;
}

void CoinPool::Initialize() {
  for (int i = 0; i < InitialSize; ++i) {
    engine::SceneObject* made = makeInstance();
    // Every copy uses the same template, so one failure ends the loop.
    if (!made) return;
    made->setActive(false);
    instances.emplace_back(made);
  }
}

engine::SceneObject* CoinPool::GetObject() {
  engine::SceneObject* obj = nullptr;
  // A queued reference reads as null once its object is gone; such entries are dropped on the way.
  while (!obj && !instances.empty()) {
    obj = instances.front().get();
    instances.pop_front();
  }
  if (!obj) obj = makeInstance();
  if (obj) obj->setActive(true);
  return obj;
}

void CoinPool::ReturnObject(engine::SceneObject& obj) {
  obj.setActive(false);
  // Without this search an object returned twice would be queued twice and handed to two users.
  const bool queued = std::any_of(instances.begin(), instances.end(),
                                  [&obj](const engine::Ref<engine::SceneObject>& each) { return each.get() == &obj; });
  if (!queued) instances.emplace_back(obj);
}

void CoinPool::Reset() {
  std::vector<engine::SceneObject*> active;
  for (size_t i = 0; i < object().childCount(); ++i) {
    engine::SceneObject* child = object().child(i);
    const auto* pooled = child->getComponent<PooledObject>();
    // Copies moved to another parent are not found here, because just the direct children are
    // searched.
    if (child->activeSelf() && pooled && pooled->Pool.get() == this) active.push_back(child);
  }
  for (engine::SceneObject* each : active) ReturnObject(*each);
}

}  // namespace Vantor
