#pragma once
// The look both loading screens share: the night palette, the lanes running to a glowing
// horizon, the progress bar and the network-error dialog.
#include "engine/render/Color.h"
#include "scenes/UiBuilder.h"

namespace engine::ui {
class Button;
class Slider;
}  // namespace engine::ui

namespace scenes::loading_look {

inline const engine::Color kNight{0.05f, 0.03f, 0.12f, 1.0f};
inline const engine::Color kDusk{0.16f, 0.06f, 0.30f, 1.0f};
inline const engine::Color kNeon{0.10f, 0.90f, 1.00f, 1.0f};
inline const engine::Color kPink{1.00f, 0.25f, 0.60f, 1.0f};
inline const engine::Color kTrack{0.22f, 0.16f, 0.38f, 1.0f};
inline const engine::Color kSoft{0.85f, 0.80f, 1.00f, 0.9f};

[[nodiscard]] inline engine::Color faded(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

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
