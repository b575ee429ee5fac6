#pragma once
// The loading screen's progress panel and the network-error dialog, as the "UIPanel" templates
// and as the copies the loading scenes hold themselves.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace scenes {

// Fills `root` (a full-screen UI object) with the progress panel: background, title, a tip, the
// bar "Slider" and its label "sliderValue", and a LoadHallPanel.
void buildLoadHallPanel(engine::World& world, engine::SceneObject& root);
// Fills `root` with the error dialog: a dimmed screen whose first child is the dialog body
// (authored shrunk to nothing so it pops in), with "RetryBtn", and a NetErrPanel.
void buildNetErrPanel(engine::World& world, engine::SceneObject& root);

// Registers "UIPanel/LoadHallPanel" and "UIPanel/NetErrPanel", both authored inactive so that
// only the scene's own panel runs a watchdog.
void registerPanelTemplates(engine::World& world);

}  // namespace scenes
