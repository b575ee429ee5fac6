#pragma once
// The "Hall" scene: three pages on one canvas (the song list, the shop and the settings page),
// the search page, the bottom tab bar and the rate-for-coins popup, on the scene's `canvas`.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace scenes::hall {

void buildHall(engine::World& world, engine::SceneObject& canvas);

}  // namespace scenes::hall
