#pragma once
// The "Hall" scene: three pages on one canvas (the song list, the shop and the settings page),
// the search page, the bottom tab bar and the rate-for-coins popup.
namespace engine {
class World;
}

namespace scenes::hall {

void buildHall(engine::World& world);

}  // namespace scenes::hall
