#pragma once
// The one palette of looks every scene and page is built with: the night sky, its dusk band, the
// neon and pink glows and the soft text colour, plus the glow that titles wear.
#include "engine/render/Color.h"

namespace engine::ui {
class Graphic;
}  // namespace engine::ui

namespace scenes::look {

inline const engine::Color kNight{0.05f, 0.03f, 0.12f, 1.0f};
inline const engine::Color kDusk{0.16f, 0.06f, 0.30f, 1.0f};
inline const engine::Color kNeon{0.10f, 0.90f, 1.00f, 1.0f};
inline const engine::Color kPink{1.00f, 0.25f, 0.60f, 1.0f};
inline const engine::Color kTrack{0.22f, 0.16f, 0.38f, 1.0f};
inline const engine::Color kSoft{0.85f, 0.80f, 1.00f, 0.9f};
inline const engine::Color kInk{0.08f, 0.04f, 0.16f, 0.82f};
inline const engine::Color kRowEven{0.20f, 0.15f, 0.40f, 1.0f};
inline const engine::Color kRowOdd{0.30f, 0.20f, 0.50f, 1.0f};
inline const engine::Color kVeil{0.0f, 0.0f, 0.0f, 0.65f};

[[nodiscard]] inline engine::Color faded(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// A pink drop glow under a title or a frame, `distance` canvas units down and to the right.
void addGlow(engine::ui::Graphic& graphic, float distance = 6.0f);

}  // namespace scenes::look
