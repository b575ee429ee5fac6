#pragma once
// A scene-local pool of copies of one template, made as children of the pool's object (the
// coins of the result screen's rating page). Instances die with the scene.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <deque>
#include <string>

namespace engine {
class SceneObject;
}

namespace Vantor {

class CoinPool;

// On every CoinPool instance: the pool it belongs to.
class PooledObject : public engine::Component {
 public:
  engine::Ref<CoinPool> Pool;
};

class CoinPool : public engine::Behaviour {
 public:
  std::string Prefab;   // the template's resource path
  int InitialSize = 0;

  // Makes InitialSize inactive instances into the queue (nothing calls it: instances are made
  // on demand).
  void Initialize();
  // The next queued instance, or a new one; active. nullptr (logged) when the template is unknown.
  engine::SceneObject* GetObject();
  // Deactivates the object and queues it unless it is queued already.
  void ReturnObject(engine::SceneObject& obj);
  // Returns every active instance among the pool's children.
  void Reset();

  [[nodiscard]] size_t QueuedCount() const { return instances.size(); }

 private:
  engine::SceneObject* makeInstance();

  std::deque<engine::Ref<engine::SceneObject>> instances;  // first in, first out
};

}  // namespace Vantor
