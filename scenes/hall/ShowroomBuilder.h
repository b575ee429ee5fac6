#pragma once
// The showroom behind the hall's pages: a lit turntable with the car models, drawn by its own
// camera into a texture that the canvas shows between the backdrop and the pages, turned by a
// drag across that view; and the previous/next car buttons on the shop page beside it.
// Build the showroom after the backdrop and before the pages, so the car sits between the two.
class RoleHall;
namespace engine {
class SceneObject;
}
namespace scenes {
struct UiBuilder;
}

namespace scenes::hall {

RoleHall& buildShowroom(UiBuilder& b, engine::SceneObject& canvas);
void buildCarButtons(UiBuilder& b, engine::SceneObject& shopPage, RoleHall& showroom);

}  // namespace scenes::hall
