#pragma once
// Immediate-mode drawing for onGui callbacks (developer overlays, the toast): labels, buttons
// and boxes at rectangles. Rectangles are in window pixels with the origin at the top-left and
// y down, as immediate-mode layouts are written. A lower depth draws on top; the depth set
// inside one behaviour's onGui applies to what it draws after.
#include "engine/render/Color.h"
#include "engine/render/TextureRef.h"

#include <string_view>

namespace engine::gui {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Style {
  float fontSize = 14.0f;
  Color textColor = Color::white();
  Anchor alignment = Anchor::UpperLeft;
  bool wordWrap = false;
  Color background = Color::clear();  // buttons fill with this (or the default button colour)
};

// True once the overlay can draw this frame: the first draw of a frame makes its context.
// Every drawing helper calls it before touching the immediate-mode state.
bool ready();

void setDepth(int depth);
int depth();

void label(const Rect& rect, std::string_view text, const Style& style = {});
// True in the frame the button is released after a press inside it.
bool button(const Rect& rect, std::string_view text, const Style& style = {});
void box(const Rect& rect, Color color);
void texture(const Rect& rect, const render::TextureRef& texture, Color tint = Color::white());

}  // namespace engine::gui
