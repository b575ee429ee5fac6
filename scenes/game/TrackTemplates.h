#pragma once
// The run's track and scenery in "Game": the road manager with its road and tunnel pieces,
// the building manager with the lit and unlit building templates ("Prefabs/lightBuild",
// "Prefabs/nolightBuild", base as child 0), two scenery rings of segments with a
// "CreatePoint" child each, the two leapfrogging floors, the far skyline and the night fog.
namespace engine {
class SceneObject;
class World;
}  // namespace engine
class MapCreate;

namespace scenes::game {

// Registers the building templates once (a second call leaves them as they are).
void registerTrackTemplates(engine::World& world);

// Builds the track around `car` (the car's root); answers the ring the finish stops.
MapCreate& addTrack(engine::World& world, engine::SceneObject& car);

}  // namespace scenes::game
