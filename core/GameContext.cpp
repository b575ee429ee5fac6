/*
 * Holds one process-wide current world; each Scope saves the world and serial it replaces and
 * restores them when destroyed, so scopes must end in reverse order.
 */
#include "core/GameContext.h"

namespace core {

namespace {
struct Current {
  engine::World* world = nullptr;
  std::uint64_t serial = 0;
  std::uint64_t lastSerial = 0;
};

Current& current() {
  static Current state;
  return state;
}
}  // namespace

engine::World* GameContext::world() { return current().world; }

std::uint64_t GameContext::serial() { return current().serial; }

GameContext::Scope::Scope(engine::World& world)
    : previousWorld_(current().world), previousSerial_(current().serial) {
  Current& state = current();
  state.world = &world;
  // lastSerial is never rolled back, so a later scope gets a fresh number.
  state.serial = ++state.lastSerial;
}

GameContext::Scope::~Scope() {
  Current& state = current();
  state.world = previousWorld_;
  state.serial = previousSerial_;
}

}  // namespace core
