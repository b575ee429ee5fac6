#pragma once
// Lays text out in a rect: rich-text styles, wrapping, the nine alignments, line spacing,
// best fit and vertical truncation. The result is glyph quads in the rect's own space
// (origin at its bottom-left corner, y up) with atlas uvs and colours, ready for a UI batch
// or a 3D text mesh.
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/text/Font.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace engine::text {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

struct TextSettings {
  int fontSize = 14;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  bool richText = true;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  // Best fit picks the largest size in [minSize, maxSize] at which everything fits the rect
  // (minSize when nothing does); <size> tags scale with it.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  glm::vec2 extents{100.0f, 100.0f};  // the rect's width and height
};

struct GlyphQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  render::Rect uv;
  Color32 color;
  int page = 0;  // index into the font's atlas pages
  char32_t code = 0;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  int fontSize = 0;          // the size used (differs from the settings with best fit)
  glm::vec2 size{0.0f};      // widest line and height of the lines shown
  int lineCount = 0;         // lines shown
  bool truncated = false;    // lines were dropped to fit the height
  std::uint32_t atlasGeneration = 0;  // uvs hold while the font's atlas has this generation
};

[[nodiscard]] TextLayout layoutText(Font& font, std::string_view utf8, const TextSettings& settings);
// Width of the widest line without wrapping.
[[nodiscard]] float preferredWidth(Font& font, std::string_view utf8, const TextSettings& settings);
// Height of all lines when wrapped to the settings' width.
[[nodiscard]] float preferredHeight(Font& font, std::string_view utf8, const TextSettings& settings);

}  // namespace engine::text
