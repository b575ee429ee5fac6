#pragma once
// A second base for one-of components: the last T created is the instance, runs Init() and
// is kept across scene loads.
//   class Foo : public Common::MonoSin<Foo> { void Init() override { ... } };
// Instance() with no live instance takes the first active T of the open scenes and calls its
// Init() again, or makes a root object "Singleton of <full type name>" with a T on it.
// It needs the current World (core/GameContext.h). Main thread only; no lock.
#include "core/FullTypeName.h"
#include "core/GameContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace Common {

template <class T>
class MonoSin : public engine::Behaviour {
 public:
  [[nodiscard]] static T* Instance();

  virtual void Init() {}

 protected:
  MonoSin() = default;

  void onCreate() override {
    instance = static_cast<T*>(this);
    Init();
    world().markPersistent(object());
  }

 private:
  static inline engine::Ref<T> instance;
};

template <class T>
T* MonoSin<T>::Instance() {
  if (T* live = instance.get()) return live;
  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error("singleton", "{}: no current World", core::fullTypeName<T>());
    return nullptr;
  }
  if (T* found = world->findFirst<T>()) {
    instance = found;
    found->Init();
    return found;
  }
  if (world->isQuitting()) return nullptr;
  engine::SceneObject& holder = world->createObject("Singleton of " + core::fullTypeName<T>());
  T& made = holder.addComponent<T>();
  // Inside a build scope onCreate waits for the scope's end; the caller still gets its T.
  if (!instance) instance = made;
  return instance.get();
}

}  // namespace Common
