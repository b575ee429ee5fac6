#pragma once
// The World the game's static entry points reach: MonoSingleton<T>::Instance() and
// MonoSin<T>::Instance() are static (a manager is found or made on first use from anywhere),
// so they cannot be handed a World. This is the one global they need. The application installs
// it for its World, and every test that uses the managers installs it for its own World, with
// a Scope. Main thread only.
//
// Keep the Scope alive until the World has been torn down when code that runs while the World
// quits may read a manager: without a current World such a read can only answer null.
#include <cstdint>

namespace engine {
class World;
}

namespace core {

class GameContext {
 public:
  GameContext() = delete;

  // The current World, or nullptr outside every Scope.
  [[nodiscard]] static engine::World* world();
  // A number that changes with every Scope (0 outside them), so per-type state can tell the
  // World it was recorded in from a later one at the same address.
  [[nodiscard]] static std::uint64_t serial();

  // Makes `world` current until the Scope ends; the previous one then comes back.
  class Scope {
   public:
    explicit Scope(engine::World& world);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    engine::World* previousWorld_;
    std::uint64_t previousSerial_;
  };
};

}  // namespace core
