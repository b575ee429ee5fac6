#pragma once
// The "LoadGame" scene: the song's cover and title over the road backdrop, the progress bar
// with its percentage, and the network-error dialog with its retry button (hidden until the
// loading controller opens it), all driven by one Loading component.
namespace engine {
class World;
}

namespace scenes {

void buildLoadGame(engine::World& world);

}  // namespace scenes
