#pragma once
// Puts a finished run object back into the pool under its name (hidden without a pool).
#include "core/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"

inline void ReturnToPool(engine::SceneObject& root) {
  if (Vantor::ObjectPool* pool = Vantor::ObjectPool::Instance()) {
    pool->PutInPool(root);
  } else {
    root.setActive(false);
  }
}
