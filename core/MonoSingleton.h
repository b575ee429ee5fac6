#pragma once
// Base of the long-lived manager components: there is one T for the whole game, found or made
// on the first read of Instance() and kept across scene loads.
//   class SoundManager : public MonoSingleton<SoundManager> { ... };
//   SoundManager::Instance()->PlaySound(...);
//
// Instance():
//   - while the instance is being torn down at quit, answers nullptr (nothing is made);
//   - otherwise, with no live instance, takes the first active T of the open scenes (with
//     several, logs "不应该存在多个单例！" and keeps the first; the others are left alone; with
//     exactly one, keeps its object across scene loads), or, with none, makes a root object
//     named after T's full type name ("Vantor.PanelManager"), adds a T, and keeps it across
//     scene loads.
// It needs the current World (core/GameContext.h). A per-type lock guards the lookup; it is
// re-entrant, so T's own onCreate may read Instance() while Instance() is making it.
//
// The quitting flag is set only when the instance itself is destroyed while the World quits,
// so destroying a duplicate never empties Instance(). Once the instance is gone otherwise,
// the next read finds or makes a new one. A subclass that overrides onCreate or onDestroy
// replaces these handlers unless it calls them; even then nothing is made while the World quits.
#include "core/FullTypeName.h"
#include "core/GameContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <mutex>

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  [[nodiscard]] static T* Instance();

 protected:
  MonoSingleton() = default;

  void onCreate() override { bAppQuitting = false; }
  void onDestroy() override {
    if (static_cast<const MonoSingleton*>(instance.get()) == this && world().isQuitting()) {
      bAppQuitting = true;
      quittingSerial = core::GameContext::serial();
    }
  }

 private:
  static inline engine::Ref<T> instance;
  static inline std::recursive_mutex locker;
  static inline bool bAppQuitting = false;
  static inline std::uint64_t quittingSerial = 0;  // the GameContext the flag belongs to
};

template <class T>
T* MonoSingleton<T>::Instance() {
  if (bAppQuitting) {
    if (quittingSerial == core::GameContext::serial()) {
      instance.reset();
      return nullptr;
    }
    bAppQuitting = false;  // a later World: its quit is not ours
  }
  std::scoped_lock lock(locker);
  if (T* live = instance.get()) return live;

  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error("singleton", "{}: no current World", core::fullTypeName<T>());
    return nullptr;
  }
  const std::vector<T*> found = world->findAll<T>();
  if (!found.empty()) {
    instance = found.front();
    if (found.size() > 1) {
      engine::log::error("singleton", "不应该存在多个单例！");
    } else {
      world->markPersistent(found.front()->object());
    }
    return instance.get();
  }
  if (world->isQuitting()) return nullptr;
  engine::SceneObject& holder = world->createObject(core::fullTypeName<T>());
  instance = holder.addComponent<T>();
  world->markPersistent(holder);
  return instance.get();
}
