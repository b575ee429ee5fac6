/*
 * Keeps inactive objects in lists by object name, oldest first. The ObjPoolCheck mark on an object
 * must agree with its place in a list: PutInPool sets it, GetInPool and ClearPool clear it.
 */
#include "core/pool/ObjectPool.h"

#include "core/pool/ObjPoolCheck.h"

namespace Vantor {

void ObjectPool::PutInPool(engine::SceneObject& obj) {
  auto& check = obj.getOrAddComponent<ObjPoolCheck>();
  if (check.IsPut()) return;
  // The name at this moment chooses the list, so GetInPool must be given that same name.
  pool[obj.name()].emplace_back(obj);
  check.IsPut(true);
  obj.setActive(false);
}

// The object comes back still inactive, so the caller activates it. An unknown or empty key gives
// nullptr, and nothing is created.
engine::SceneObject* ObjectPool::GetInPool(std::string_view key) {
  const auto found = pool.find(key);
  if (found == pool.end()) return nullptr;
  auto& list = found->second;
  while (!list.empty()) {
    engine::SceneObject* obj = list.front().get();
    list.pop_front();
    if (!obj || obj->isDestroying()) continue;  // gone with its scene: try the next one
    auto* check = obj->getComponent<ObjPoolCheck>();
    if (!check || !check->IsPut()) return nullptr;
    check->IsPut(false);
    return obj;
  }
  return nullptr;
}

void ObjectPool::ClearPool() {
  // Unmark what is still alive, so a forgotten object can be pooled again.
  for (auto& [name, list] : pool) {
    for (const auto& ref : list) {
      if (auto* check = ref ? ref->getComponent<ObjPoolCheck>() : nullptr) check->IsPut(false);
    }
  }
  pool.clear();
}

size_t ObjectPool::CountInPool(std::string_view key) const {
  const auto found = pool.find(key);
  // Objects that have since been destroyed still count until GetInPool or ClearPool drops their
  // references.
  return found == pool.end() ? 0 : found->second.size();
}

}  // namespace Vantor
