/*
 * Hands out rectangles by moving one cursor: down while the stack of open rows is empty, right
 * while a row is open. Closing a row treats it as a single piece of the flow around it.
 */
#include "engine/overlay/GuiLayout.h"

#include "engine/overlay/GuiRichText.h"

#include "engine/overlay/ImmediateGui.h"

#include <imgui.h>

#include <algorithm>

namespace engine::gui {
namespace {

Rect displayArea() {
  if (!ready()) return {};
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  return {0.0f, 0.0f, size.x, size.y};
}

}  // namespace

Layout::Layout() : Layout(displayArea()) {}

Layout::Layout(const Rect& area) : area_(area), cursor_(area.x, area.y) {}

void Layout::space(float pixels) {
  if (rows_.empty()) {
    cursor_.y += pixels;
  } else {
    cursor_.x += pixels;
  }
}

void Layout::beginHorizontal() { rows_.push_back({cursor_, 0.0f}); }

// A row begun at (0, 30) that takes 10 pixels of space and a 20 by 16 piece measures 30 by 16. The
// cursor returns to (0, 30) and, with no outer row, moves down to (0, 46).
void Layout::endHorizontal() {
  if (rows_.empty()) return;
  const Row row = rows_.back();
  rows_.pop_back();
  const glm::vec2 size{cursor_.x - row.start.x, row.height};
  cursor_ = row.start;
  // The finished row is one piece of the flow around it.
  if (rows_.empty()) {
    cursor_.y += size.y;
  } else {
    cursor_.x += size.x;
    rows_.back().height = std::max(rows_.back().height, size.y);
  }
}

Rect Layout::next(glm::vec2 size) {
  const Rect placed{cursor_.x, cursor_.y, size.x, size.y};
  if (rows_.empty()) {
    cursor_.y += size.y;
  } else {
    cursor_.x += size.x;
    rows_.back().height = std::max(rows_.back().height, size.y);
  }
  return placed;
}

Rect Layout::label(std::string_view text, const Style& style, bool richText) {
  const Rect placed = next(textSize(text, style, richText));
  if (richText) {
    richLabel(placed, text, style);
  } else {
    // Qualified because the member of the same name would hide the free function.
    gui::label(placed, text, style);
  }
  return placed;
}

}  // namespace engine::gui
