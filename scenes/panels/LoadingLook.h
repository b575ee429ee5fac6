#pragma once
// The look both loading screens share: the night palette, the lanes running to a glowing
// horizon, the progress bar and the network-error dialog.
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"

namespace engine::ui {
class Button;
class Slider;
}  // namespace engine::ui

namespace scenes::loading_look {

using namespace look;

void fillParent(engine::SceneObject& object);
// A full-screen backdrop "Bg" under `root`: night sky, a dusk band whose lower edge (the
// horizon glow) sits at `horizonY`, and five lanes fanning out below it.
void buildBackdrop(UiBuilder& b, engine::SceneObject& root, float horizonY);
// The non-interactive bar "Slider" with its fill, centred at `y`.
engine::ui::Slider& buildBar(UiBuilder& b, engine::SceneObject& root, float y);
// Fills `root` with a dimmed screen whose first child "Body" is the dialog (scaled to nothing,
// so it pops in) holding the title, the message and "RetryBtn"; returns the button.
engine::ui::Button& buildErrorDialog(UiBuilder& b, engine::SceneObject& root);

}  // namespace scenes::loading_look
