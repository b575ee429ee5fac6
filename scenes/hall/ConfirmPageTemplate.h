#pragma once
// "Prefabs/ADUI": the generic confirmation page an OpenAD button opens (platform/OpenAD.h).
// It fills the canvas: a veil, a card with a title and a line of text, and the two buttons
// the behaviour wires, "ok" and "non".
#include <memory>

namespace engine {
class World;
namespace text {
class Font;
}
}  // namespace engine

namespace scenes::hall {

void registerConfirmPage(engine::World& world, std::shared_ptr<engine::text::Font> font);

}  // namespace scenes::hall
