#pragma once
// The "Game" scene: camera and light, the UI canvas, the scene root, the run's hub with its
// view switcher, HUD and block materials, the spawn parent and the run driver, the car, and
// the track and scenery around it.
namespace engine {
class World;
}

namespace scenes::game {

void buildGame(engine::World& world);

}  // namespace scenes::game
