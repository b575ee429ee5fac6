#pragma once
// The label pictures of the five finish multipliers ("x1", "x1.5", "x2", "x2.5", "x5"), drawn
// as pixel digits so a gate reads at road distance without a font.
#include "engine/render/Sprite.h"

#include <array>
#include <string_view>

namespace scenes::game {

[[nodiscard]] engine::render::Sprite gateLabel(std::string_view text);
[[nodiscard]] std::array<engine::render::Sprite, 5> gateLabels();

}  // namespace scenes::game
