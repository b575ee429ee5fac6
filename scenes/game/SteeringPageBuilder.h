#pragma once
// The run's steering page (the view switcher's steering entry): a bar that slides up from the
// bottom with the effects-page and close buttons, over the steering slider's dialog.
class GameUIManager;
class LRoffset;
namespace engine {
class SceneObject;
}
namespace scenes {
struct UiBuilder;
}

namespace scenes::game {

LRoffset& buildSteeringPage(UiBuilder& b, engine::SceneObject& canvas, GameUIManager& views);

}  // namespace scenes::game
