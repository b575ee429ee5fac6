#pragma once
// The eight in-run pages of the "Game" canvas, each built by its own builder and handed to the
// view switcher in its order.
namespace engine {
class SceneObject;
}
class GameScriptNodeManager;
class GameUIManager;
class sliderBtn;

namespace scenes {
struct UiBuilder;
}

namespace scenes::game {

// The HUD: score, progress with stars, hearts, skill, tip, coins, pause button.
void buildHud(UiBuilder& b, engine::SceneObject& canvas, GameUIManager& views, GameScriptNodeManager& hub);
// The top bar and the start page with its swipe hint, extra-hearts button and side buttons
// (steering page, role page).
void buildStartPages(UiBuilder& b, engine::SceneObject& canvas, GameUIManager& views, GameScriptNodeManager& hub);
// The role page and the effects page (over the start page); returns the effects page.
sliderBtn& buildSidePages(UiBuilder& b, engine::SceneObject& canvas, GameUIManager& views);
// The revive and pause pages (above every other page).
void buildPausePages(UiBuilder& b, engine::SceneObject& canvas, GameUIManager& views);

}  // namespace scenes::game
