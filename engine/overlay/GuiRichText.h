#pragma once
// Immediate-mode labels with rich-text tags (<color=…>, <size=…>, engine/text/RichText.h):
// the tags set the colour and size of the text they enclose and are never shown; a malformed
// tag is shown as written. Rectangles and alignment work as for gui::label.
#include "engine/overlay/ImmediateGui.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace engine::gui {

void richLabel(const Rect& rect, std::string_view text, const Style& style = {});

// A plain label whose text runs on past the rectangle's right and bottom edges instead of being
// cut off there (the rectangle grows to the text; alignment works within the grown rectangle).
void overflowingLabel(const Rect& rect, std::string_view text, const Style& style = {});

// The size the text takes in the overlay's font: the widest line by the sum of each line's
// tallest size. Zero outside an overlay frame.
[[nodiscard]] glm::vec2 textSize(std::string_view text, const Style& style = {}, bool richText = false);

}  // namespace engine::gui
