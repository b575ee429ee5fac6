#pragma once
// The game's six scenes, each built around its root component.
namespace engine {
class World;
}

namespace scenes {

void registerGameScenes(engine::World& world);

}  // namespace scenes
