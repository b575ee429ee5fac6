#pragma once
// The car shop's contents: the card template "Prefabs/carItem", the card grid with its choosing,
// the description, the bonus readout, and the USE button with the in-use mark in their rising area.
#include <memory>

namespace engine {
class SceneObject;
class World;
namespace text {
class Font;
}
}  // namespace engine

namespace scenes {
struct UiBuilder;
}

namespace scenes::hall {

void registerShopTemplates(engine::World& world, std::shared_ptr<engine::text::Font> font);
void buildShopContents(UiBuilder& b, engine::SceneObject& page);

}  // namespace scenes::hall
