/*
 * Places the characters of a styled string as glyph quads inside a rect. prepare parses the tags,
 * chooses the font size and has Measurer break the characters into lines; layoutText then drops
 * lines that exceed the height, aligns the rest and walks them with a pen from the top down. Both
 * stages take sizes and advances from Measurer, so measured widths agree with where glyphs land.
 * The preferred-size functions stop after prepare and so know nothing of truncation.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/RichText.h"

#include <algorithm>
#include <cmath>

namespace engine::text {
namespace {

// Tolerance in pixels, so that rounding error in summed widths or heights does not wrap or drop a
// line that fits exactly.
constexpr float kFitSlack = 0.01f;

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation stays with the character before it.
bool noBreakBefore(char32_t c) {
  constexpr std::u32string_view kClosing = U"，。！？；：、）》」』】〉,.!?;:)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool isDrawn(char32_t c) { return c >= 0x20 && c != 0x7F && !isSpace(c); }

// A half-open range of character indices. Trailing blanks stay in the range although `width`
// leaves them out.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0.0f;  // without trailing blanks
  int size = 0;        // largest pixel size on the line
};

struct Block {
  std::vector<Line> lines;
  float width = 0.0f;
  float height = 0.0f;  // all lines
};

class Measurer {
 public:
  Measurer(Font& font, const std::vector<StyledChar>& chars, float scale, float lineSpacing)
      : font_(font), chars_(chars), scale_(scale), spacing_(lineSpacing) {}

  // Rounds after scaling and never goes below 1, however far best fit shrinks a small tag size. A
  // size of 15 at scale 0.5 becomes 8.
  int pixelSize(std::size_t i) const { return std::max(1, static_cast<int>(std::lround(chars_[i].size * scale_))); }
  float advance(std::size_t i) {
    const char32_t c = chars_[i].code;
    // A tab is a fixed four spaces wide; it does not align to tab stops.
    if (c == '\t') return font_.advance(' ', pixelSize(i)) * 4.0f;
    if (c < 0x20 || c == 0x7F) return 0.0f;
    return font_.advance(c, pixelSize(i));
  }
  float lineHeight(int size) { return font_.lineMetrics(size).lineHeight * spacing_; }

  // Greedy line breaking in one pass. `start` is the current line's first character and `breakAt`
  // the latest place where a new line could begin; a `breakAt` not beyond `start` means there is
  // none. Without `wrap`, only newlines end a line.
  Block lines(bool wrap, float maxWidth, int emptyLineSize) {
    Block block;
    std::size_t start = 0, breakAt = 0;
    float width = 0.0f;
    // `next` differs from `end` only for a newline, which belongs to neither line.
    auto finish = [&](std::size_t end, std::size_t next) {
      Line line{start, end, 0.0f, 0};
      std::size_t visibleEnd = end;
      while (visibleEnd > start && isSpace(chars_[visibleEnd - 1].code)) --visibleEnd;
      for (std::size_t k = start; k < end; ++k) {
        if (k < visibleEnd) line.width += advance(k);
        line.size = std::max(line.size, pixelSize(k));
      }
      // A line without characters has no size of its own, so it borrows one to keep its height.
      if (line.size == 0) line.size = emptyLineSize;
      block.lines.push_back(line);
      start = next;
      breakAt = 0;
      width = 0.0f;
    };
    for (std::size_t i = 0; i < chars_.size(); ++i) {
      const char32_t c = chars_[i].code;
      if (c == '\n') {
        finish(i, i + 1);
        continue;
      }
      if (i > start) {
        const char32_t prev = chars_[i - 1].code;
        // A line may begin at c after a blank, or where either neighbour is CJK. The second case
        // also needs c not to be closing punctuation.
        if ((isSpace(prev) && !isSpace(c)) || ((isCjk(c) || isCjk(prev)) && !noBreakBefore(c) && !isSpace(c)))
          breakAt = i;
      }
      const float a = advance(i);
      // Blanks never cause a wrap; they hang over the edge instead. The test against `start` keeps
      // at least one character on each wrapped line, even in a rect narrower than a glyph.
      if (wrap && i > start && !isSpace(c) && width + a > maxWidth + kFitSlack) {
        if (breakAt > start) {
          finish(breakAt, breakAt);
          // finish() cleared the width, but the characters from the break up to i already belong
          // to the new line. If "aaa bbb" overflows at its last letter, `start` becomes 4 and the
          // two letters before it are counted again.
          for (std::size_t k = start; k < i; ++k) width += advance(k);
        } else {
          finish(i, i);  // one word longer than the line: break inside it
        }
      }
      width += a;
    }
    // Runs even with nothing left, so empty text has one line and a trailing newline adds a blank
    // one.
    finish(chars_.size(), chars_.size());
    for (const Line& line : block.lines) {
      block.width = std::max(block.width, line.width);
      block.height += lineHeight(line.size);
    }
    return block;
  }

 private:
  Font& font_;
  const std::vector<StyledChar>& chars_;
  float scale_;
  float spacing_;
};

struct Prepared {
  std::vector<StyledChar> chars;
  float scale = 1.0f;
  int fontSize = 0;
  Block block;
};

// At least 1, because prepare divides by it.
int baseSize(const TextSettings& s) { return std::clamp(s.fontSize, 1, 512); }

Prepared prepare(Font& font, std::string_view utf8, const TextSettings& settings, bool wrap) {
  Prepared p;
  const int base = baseSize(settings);
  p.chars = parseRichText(utf8, settings.color, static_cast<float>(base), settings.richText);
  auto measure = [&](int size) {
    // Tag sizes keep their ratio to the base: with base 20, trying size 10 turns a <size=40> run
    // into 20.
    const float scale = static_cast<float>(size) / static_cast<float>(base);
    Measurer m(font, p.chars, scale, settings.lineSpacing);
    return m.lines(wrap, settings.extents.x, size);
  };
  p.fontSize = base;
  if (settings.bestFit) {
    // Taking min and max first accepts the two limits in either order.
    int lo = std::clamp(std::min(settings.minSize, settings.maxSize), 1, 512);
    int hi = std::clamp(std::max(settings.minSize, settings.maxSize), 1, 512);
    const auto fits = [&](const Block& b) {
      // With wrapping only the height decides; the width counts when lines may run past the edge.
      return b.height <= settings.extents.y + kFitSlack && (wrap || b.width <= settings.extents.x + kFitSlack);
    };
    int best = lo;
    // Binary search, which relies on smaller sizes fitting whenever a larger one does. For 10 to
    // 40 it tries 25, then 33 if that fits or 17 if not. `best` starts at the lower limit, the
    // answer when nothing fits.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (fits(measure(mid))) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    p.fontSize = best;
  }
  p.scale = static_cast<float>(p.fontSize) / static_cast<float>(base);
  // Measured again because the last size tried need not be the one chosen.
  p.block = measure(p.fontSize);
  return p;
}

}  // namespace

TextLayout layoutText(Font& font, std::string_view utf8, const TextSettings& settings) {
  const bool wrap = settings.horizontalOverflow == HorizontalOverflow::Wrap;
  Prepared p = prepare(font, utf8, settings, wrap);
  Measurer m(font, p.chars, p.scale, settings.lineSpacing);

  TextLayout layout;
  layout.fontSize = p.fontSize;
  std::vector<Line> shown;
  float height = 0.0f;
  for (const Line& line : p.block.lines) {
    const float h = m.lineHeight(line.size);
    // Stops at the first line that does not fit, even if a later, smaller one would. When the
    // first line is too tall, nothing is shown.
    if (settings.verticalOverflow == VerticalOverflow::Truncate && height + h > settings.extents.y + kFitSlack) {
      layout.truncated = true;
      break;
    }
    height += h;
    shown.push_back(line);
  }

  const auto anchor = static_cast<int>(settings.alignment);
  // Relies on the declaration order of TextAnchor, three columns per row: MiddleRight is 5, giving
  // column 2 and row 1.
  const int column = anchor % 3, row = anchor / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  const glm::vec2 extents = settings.extents;
  // y points up, so this is the upper edge of the text block. A block 40 high centred in a rect of
  // 100 starts at 70 and ends at 30.
  float top = row == 0 ? extents.y : row == 1 ? (extents.y + height) * 0.5f : height;

  // Runs parallel to layout.quads, so each quad can look up its uv after the loop.
  std::vector<std::optional<AtlasSlot>> slots;
  for (const Line& line : shown) {
    const LineMetrics metrics = font.lineMetrics(line.size);
    const float baseline = top - metrics.ascender;
    float pen = column == 0 ? 0.0f : column == 1 ? (extents.x - line.width) * 0.5f : extents.x - line.width;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const StyledChar& c = p.chars[i];
      if (isDrawn(c.code)) {
        const Glyph& glyph = font.glyph(c.code, m.pixelSize(i));
        // A glyph without a slot gets no quad, but the pen still moves past it below.
        if (glyph.slot) {
          GlyphQuad quad;
          quad.min = {pen + glyph.bearing.x, baseline + glyph.bearing.y - glyph.size.y};
          quad.max = {quad.min.x + glyph.size.x, baseline + glyph.bearing.y};
          quad.color = c.color.to32();
          quad.page = glyph.slot->page;
          quad.code = c.code;
          layout.quads.push_back(quad);
          slots.push_back(glyph.slot);
        }
      }
      pen += m.advance(i);
    }
    layout.size.x = std::max(layout.size.x, line.width);
    top -= m.lineHeight(line.size);
  }
  // uvs last: rasterising a glyph above may have grown a page.
  for (std::size_t q = 0; q < layout.quads.size(); ++q) layout.quads[q].uv = font.atlas().uv(*slots[q]);
  layout.size.y = height;
  layout.lineCount = static_cast<int>(shown.size());
  // Read after all glyph requests, so it describes the atlas the uvs were taken from.
  layout.atlasGeneration = font.atlas().generation();
  return layout;
}

float preferredWidth(Font& font, std::string_view utf8, const TextSettings& settings) {
  TextSettings s = settings;
  // Preferred sizes are for the set font size; best fit would shrink or grow the text to the very
  // rect being asked about.
  s.bestFit = false;
  return prepare(font, utf8, s, false).block.width;
}

float preferredHeight(Font& font, std::string_view utf8, const TextSettings& settings) {
  TextSettings s = settings;
  s.bestFit = false;
  return prepare(font, utf8, s, s.horizontalOverflow == HorizontalOverflow::Wrap).block.height;
}

}  // namespace engine::text
