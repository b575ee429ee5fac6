/*
 * Turns tagged text into lines of runs, where a run shares one colour and size, then measures the
 * runs and draws them one by one as plain labels. Measuring and drawing go through the same layout
 * step, so the size reported for a text matches what is drawn. The public functions ask ready()
 * first, because measuring needs a current ImGui font.
 */
#include "engine/overlay/GuiRichText.h"

#include "engine/overlay/OverlayState.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

#include "engine/overlay/ImmediateGui.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

namespace engine::gui {
namespace {

// Characters of one colour and size, in one line.
struct Run {
  std::string utf8;
  Color color;
  float size = 0.0f;
  glm::vec2 extent{0.0f};
};

struct Line {
  std::vector<Run> runs;
  glm::vec2 extent{0.0f};
};

// The style's own size wins, then the overlay's; 14 is used when the context carries no state.
float baseSize(const Style& style) {
  if (style.fontSize > 0.0f) return style.fontSize;
  const auto* state = static_cast<const overlay::State*>(ImGui::GetIO().UserData);
  return state ? state->fontPixels : 14.0f;
}

glm::vec2 measure(std::string_view utf8, float size) {
  const ImVec2 e = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0.0f, utf8.data(), utf8.data() + utf8.size());
  return {e.x, e.y};
}

// Starts with one line, so empty text still gives a line, and a trailing newline gives an empty
// last one.
std::vector<Line> lay(std::string_view text, const Style& style, bool richText) {
  const std::vector<text::StyledChar> chars =
      text::parseRichText(text, style.textColor, baseSize(style), richText);
  std::vector<Line> lines(1);
  for (const text::StyledChar& c : chars) {
    if (c.code == U'\n') {
      lines.emplace_back();
      continue;
    }
    std::vector<Run>& runs = lines.back().runs;
    if (runs.empty() || runs.back().size != c.size || !(runs.back().color == c.color)) {
      runs.push_back({{}, c.color, c.size, {}});
    }
    text::appendUtf8(runs.back().utf8, c.code);
  }
  for (Line& line : lines) {
    for (Run& run : line.runs) {
      // Measured once the run is complete. Widths add up along the line, while the tallest run
      // sets its height.
      run.extent = measure(run.utf8, run.size);
      line.extent.x += run.extent.x;
      line.extent.y = std::max(line.extent.y, run.extent.y);
    }
    // A blank line has no run to measure, so it takes the height of a space at the base size and
    // keeps its place in the text.
    if (line.runs.empty()) line.extent.y = measure(" ", baseSize(style)).y;
  }
  return lines;
}

glm::vec2 extentOf(const std::vector<Line>& lines) {
  glm::vec2 total{0.0f};
  for (const Line& line : lines) {
    total.x = std::max(total.x, line.extent.x);
    total.y += line.extent.y;
  }
  return total;
}

}  // namespace

glm::vec2 textSize(std::string_view text, const Style& style, bool richText) {
  if (!ready()) return {0.0f, 0.0f};
  return extentOf(lay(text, style, richText));
}

void overflowingLabel(const Rect& rect, std::string_view text, const Style& style) {
  if (!ready()) return;
  const glm::vec2 extent = textSize(text, style);
  // The rectangle grows but never shrinks: text 80 wide in a rectangle 50 wide gets 80, and one
  // 100 wide stays at 100.
  label({rect.x, rect.y, std::max(rect.width, extent.x), std::max(rect.height, extent.y)}, text, style);
}

void richLabel(const Rect& rect, std::string_view text, const Style& style) {
  if (!ready()) return;
  const std::vector<Line> lines = lay(text, style, true);
  const glm::vec2 total = extentOf(lines);
  // The anchor value splits into column and row: 5 gives column 2 and row 1, so the text takes all
  // the spare width on its left and half the spare height above it.
  const int column = static_cast<int>(style.alignment) % 3;
  const int row = static_cast<int>(style.alignment) / 3;
  float y = rect.y + (rect.height - total.y) * 0.5f * static_cast<float>(row);
  for (const Line& line : lines) {
    float x = rect.x + (rect.width - line.extent.x) * 0.5f * static_cast<float>(column);
    for (const Run& run : line.runs) {
      // Each run is a plain label of its own size and colour, sitting on the line's bottom.
      Style plain = style;
      // The position is already worked out here, and the run was measured unwrapped, so the label
      // must neither align nor wrap it again.
      plain.alignment = Anchor::UpperLeft;
      plain.wordWrap = false;
      plain.fontSize = run.size;
      plain.textColor = run.color;
      const Rect runRect{x, y + line.extent.y - run.extent.y, run.extent.x, run.extent.y};
      label(runRect, run.utf8, plain);
      x += run.extent.x;
    }
    y += line.extent.y;
  }
}

}  // namespace engine::gui
