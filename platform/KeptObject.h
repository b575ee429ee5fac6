#pragma once
// The SDK's service objects ("本地云存档模拟", "QUENOR_TOAST_GUI") are root objects of the current
// World that live for the process: made on first use and kept across scene loads.
#include "core/GameContext.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <string>
#include <string_view>

namespace Quenor {

// A new root object `name` with a T on it, kept across scene loads; nullptr (logged) when no
// World is current.
template <class T>
[[nodiscard]] T* MakeKeptObject(std::string_view name, std::string_view what) {
  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error("sdk", "{}: no current World", what);
    return nullptr;
  }
  engine::SceneObject& holder = world->createObject(std::string(name));
  T& made = holder.addComponent<T>();
  world->markPersistent(holder);
  return &made;
}

}  // namespace Quenor
