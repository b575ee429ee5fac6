#pragma once
// The scenes the game registers with the World.
namespace engine {
class World;
}

namespace scenes {

// Registers every scene and template of the game.
void registerAll(engine::World& world);

}  // namespace scenes
