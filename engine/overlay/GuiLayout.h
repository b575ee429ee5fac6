#pragma once
// Automatic layout for immediate-mode drawing: rectangles are handed out one after another
// instead of being written by hand. The flow runs down from the area's top-left corner; inside
// a row (beginHorizontal … endHorizontal) it runs right, and the row is as tall as its tallest
// piece. A label takes the size of its text.
//
//   gui::Layout layout;             // the whole overlay
//   layout.space(30);               // 30 pixels down
//   layout.beginHorizontal();
//   layout.space(10);               // 10 pixels right
//   layout.label("<color=green>1</color>", style, true);
//   layout.endHorizontal();
//
// A Layout lives inside one onGui call; it keeps no state between frames.
#include "engine/overlay/ImmediateGui.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace engine::gui {

class Layout {
 public:
  // The overlay's whole display (empty outside an overlay frame).
  Layout();
  explicit Layout(const Rect& area);

  // Moves on by `pixels` along the current direction.
  void space(float pixels);
  void beginHorizontal();
  // Ends the innermost row; without an open row it does nothing.
  void endHorizontal();

  // The next rectangle of `size`, placed along the flow.
  Rect next(glm::vec2 size);

  // Draws a label (rich text when `richText`) in a rectangle of its text's size.
  Rect label(std::string_view text, const Style& style = {}, bool richText = false);

  [[nodiscard]] glm::vec2 cursor() const { return cursor_; }

 private:
  struct Row {
    glm::vec2 start;
    float height = 0.0f;
  };

  Rect area_;
  glm::vec2 cursor_;
  std::vector<Row> rows_;
};

}  // namespace engine::gui
