/*
 * Exercises text layout against a real font: wrapping, anchoring, best fit, truncation, preferred
 * sizes, rich text and odd input. The tests share one font, loaded before the first of them and
 * deleted after the last, and so share its glyph atlas too. Expected widths and heights are mostly
 * derived from the font's own advances and line metrics, so they hold for whichever font was
 * found. Layout y grows upwards, so a later line has smaller y values.
 */
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace {

using namespace engine::text;

class TextLayoutFixture : public ::testing::Test {
 protected:
  // The suite owns the font through a raw static pointer from here until TearDownTestSuite deletes
  // it. A failed load leaves it null, which SetUp turns into a fatal failure before a test body
  // can dereference it.
  static void SetUpTestSuite() { font_ = Font::loadDefault().release(); }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(font_, nullptr) << "no CJK font: run tools/setup-deps.sh (fonts-wqy-microhei)";
  }

  static TextSettings settings(glm::vec2 extents, int size = 20) {
    TextSettings s;
    s.fontSize = size;
    s.extents = extents;
    return s;
  }
  // Starts far beyond any real coordinate so the first quad replaces it; a layout without quads
  // would return the start value itself.
  static glm::vec2 minCorner(const TextLayout& l) {
    glm::vec2 m(1e9f);
    for (const auto& q : l.quads) m = glm::min(m, q.min);
    return m;
  }
  static glm::vec2 maxCorner(const TextLayout& l) {
    glm::vec2 m(-1e9f);
    for (const auto& q : l.quads) m = glm::max(m, q.max);
    return m;
  }
  // Distinct baselines, from the quads' bottom edges of letters without descenders.
  static int rows(const TextLayout& l) {
    std::vector<float> tops;
    for (const auto& q : l.quads)
      if (std::none_of(tops.begin(), tops.end(), [&](float t) { return std::abs(t - q.max.y) < 3; }))
        tops.push_back(q.max.y);
    return static_cast<int>(tops.size());
  }

  static Font* font_;
};

Font* TextLayoutFixture::font_ = nullptr;

TEST_F(TextLayoutFixture, FindsACjkFontAndDrawsIntoTheAtlas) {
  EXPECT_TRUE(std::filesystem::exists(font_->path()));
  EXPECT_TRUE(font_->hasGlyph(U'中'));
  TextSettings s = settings({200, 100});
  s.color = {1, 0, 0, 1};
  const TextLayout layout = layoutText(*font_, "A中", s);
  ASSERT_EQ(layout.quads.size(), 2u);
  EXPECT_EQ(layout.quads[1].code, U'中');
  for (const auto& q : layout.quads) {
    EXPECT_EQ(q.color, (engine::Color32{255, 0, 0, 255}));
    EXPECT_GT(q.max.x, q.min.x);
    EXPECT_LE(q.max.y, 100.5f);
    EXPECT_GE(q.uv.x, 0.0f);
    EXPECT_LE(q.uv.xMax(), 1.0f);
    EXPECT_LE(q.uv.yMax(), 1.0f);
  }
  // Samples the page under the second glyph's uv rectangle on a 20 by 20 grid, to show that the
  // glyph was really drawn there and not just given a slot.
  const auto& page = *font_->atlas().pages()[static_cast<std::size_t>(layout.quads[1].page)];
  const auto& uv = layout.quads[1].uv;
  int inked = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const int px = static_cast<int>((uv.x + uv.width * x / 20.0f) * page.width());
      // The v axis runs up while pixel rows run down, hence the flip: on a page 64 high, v = 0.5
      // gives row 31 and v = 0 gives the last row, 63.
      const int py = static_cast<int>((1.0f - (uv.y + uv.height * y / 20.0f)) * page.height()) - 1;
      inked += page.pixel(px, py).a > 128;
    }
  EXPECT_GT(inked, 20);
  EXPECT_EQ(layout.atlasGeneration, font_->atlas().generation());
}

TEST_F(TextLayoutFixture, WrapsAtSpacesBetweenCjkAndInsideLongWords) {
  // Measuring two words and adding one unit gives a box that holds "aaa bbb" but not the third
  // word. The nine quads below are the letters alone, as spaces draw nothing.
  const float twoWords = preferredWidth(*font_, "aaa bbb", settings({1000, 100}));
  TextLayout layout = layoutText(*font_, "aaa bbb ccc", settings({twoWords + 1, 500}));
  EXPECT_EQ(layout.lineCount, 2);
  EXPECT_EQ(layout.quads.size(), 9u);
  // "ccc" starts the second line at the left edge, like "aaa" on the first.
  EXPECT_NEAR(layout.quads[6].min.x, layout.quads[0].min.x, 2.0f);
  // The whole second line lies below the first.
  EXPECT_LT(layout.quads[6].max.y, layout.quads[0].min.y);

  const float cjk = font_->advance(U'中', 20);
  // Two and a half characters of width leave room for two per line, so six characters need three
  // lines, with no spaces to break at.
  layout = layoutText(*font_, "中文中文中文", settings({cjk * 2.5f, 500}));
  EXPECT_EQ(layout.lineCount, 3);
  // Closing punctuation never starts a line: the character before it moves down with it.
  layout = layoutText(*font_, "中文字。中", settings({cjk * 3.5f, 500}));
  // Three characters would fit, but the full stop would then open line two. The lines become two
  // characters, then the third with its stop and the last one.
  EXPECT_EQ(layout.lineCount, 2);
  EXPECT_EQ(layout.quads[2].code, U'字');
  EXPECT_LT(layout.quads[2].max.y, layout.quads[1].min.y);

  // A word wider than the box is broken between letters. The letters differ in width, so the test
  // asks for at least three lines rather than an exact count, and checks that no letter is lost.
  layout = layoutText(*font_, "abcdefghij", settings({font_->advance('a', 20) * 3.2f, 500}));
  EXPECT_GE(layout.lineCount, 3);
  EXPECT_EQ(layout.quads.size(), 10u);

  TextSettings overflow = settings({20, 500});
  // With horizontal overflow the narrow box no longer wraps, and line feeds alone break lines. The
  // empty line between two feeds still counts, which gives four.
  overflow.horizontalOverflow = HorizontalOverflow::Overflow;
  EXPECT_EQ(layoutText(*font_, "aaa bbb ccc", overflow).lineCount, 1);
  EXPECT_EQ(layoutText(*font_, "a\nb\n\nc", overflow).lineCount, 4);
}

TEST_F(TextLayoutFixture, NineAnchorsPlaceTheBlock) {
  const glm::vec2 rect(300, 200);
  glm::vec2 lo[9], hi[9];
  for (int a = 0; a < 9; ++a) {
    TextSettings s = settings(rect, 24);
    // The cast relies on the nine anchors being numbered row by row from the upper left: 0 to 2
    // upper, 3 to 5 middle, 6 to 8 lower. The loops below index the corners the same way.
    s.alignment = static_cast<TextAnchor>(a);
    const TextLayout layout = layoutText(*font_, "Hello", s);
    ASSERT_EQ(layout.quads.size(), 5u) << a;
    lo[a] = minCorner(layout);
    hi[a] = maxCorner(layout);
  }
  for (int row = 0; row < 3; ++row) {
    const int left = row * 3, centre = left + 1, right = left + 2;
    EXPECT_LT(lo[left].x, 3.0f);
    // Centred means equal margins: the gap on the left matches what is left over on the right.
    EXPECT_NEAR(lo[centre].x, rect.x - hi[centre].x, 3.0f);
    EXPECT_GT(hi[right].x, rect.x - 4.0f);
    EXPECT_LE(hi[right].x, rect.x + 1.0f);
  }
  for (int column = 0; column < 3; ++column) {
    const int upper = column, middle = column + 3, lower = column + 6;
    EXPECT_GT(hi[upper].y, rect.y - 12.0f);
    EXPECT_LE(hi[upper].y, rect.y);
    // The middle row compares the ink's centre with the box's centre. The tolerance is wide
    // because ink does not fill the line height evenly.
    EXPECT_NEAR((lo[middle].y + hi[middle].y) * 0.5f, rect.y * 0.5f, 6.0f);
    EXPECT_GE(lo[lower].y, -1.0f);
    EXPECT_LT(lo[lower].y, 12.0f);
  }
}

TEST_F(TextLayoutFixture, BestFitShrinksBetweenItsBounds) {
  const std::string text = "这是一段很长的文字，用来测试自动缩放是否能放进框里。Best fit keeps it inside.";
  TextSettings s = settings({200, 80});
  s.bestFit = true;
  s.minSize = 8;
  s.maxSize = 40;
  const TextLayout layout = layoutText(*font_, text, s);
  EXPECT_GT(layout.fontSize, 8);
  EXPECT_LT(layout.fontSize, 40);
  EXPECT_FALSE(layout.truncated);
  EXPECT_LE(layout.size.y, 80.01f);
  // One size larger would not fit.
  TextSettings bigger = s;
  // Best fit has to be switched off here, or the larger fixed size would be ignored. The width
  // stays at 200, so the text wraps in the same box.
  bigger.bestFit = false;
  bigger.fontSize = layout.fontSize + 1;
  EXPECT_GT(preferredHeight(*font_, text, bigger), 80.0f);

  // One character fits at any size up to the limit, so the search ends at maxSize.
  EXPECT_EQ(layoutText(*font_, "短", s).fontSize, 40);
  s.extents = {5, 5};
  EXPECT_EQ(layoutText(*font_, text, s).fontSize, 8);  // nothing fits: the minimum
}

TEST_F(TextLayoutFixture, TruncatesLinesThatDoNotFit) {
  const float line = font_->lineMetrics(20).lineHeight;
  // Two and a half line heights hold two whole lines. The third would need three, so it is dropped
  // completely along with the rest, and two digits remain.
  TextSettings s = settings({300, line * 2.5f});
  TextLayout layout = layoutText(*font_, "1\n2\n3\n4\n5", s);
  EXPECT_EQ(layout.lineCount, 2);
  EXPECT_TRUE(layout.truncated);
  EXPECT_EQ(layout.quads.size(), 2u);
  s.verticalOverflow = VerticalOverflow::Overflow;
  layout = layoutText(*font_, "1\n2\n3\n4\n5", s);
  EXPECT_EQ(layout.lineCount, 5);
  EXPECT_FALSE(layout.truncated);
}

TEST_F(TextLayoutFixture, PreferredSizesAndLineSpacing) {
  const TextSettings s = settings({1000, 1000});
  EXPECT_FLOAT_EQ(preferredWidth(*font_, "ab", s), font_->advance('a', 20) + font_->advance('b', 20));
  // Trailing blanks do not count.
  EXPECT_FLOAT_EQ(preferredWidth(*font_, "ab  ", s), preferredWidth(*font_, "ab", s));
  const float line = font_->lineMetrics(20).lineHeight;
  EXPECT_FLOAT_EQ(preferredHeight(*font_, "a\nb", s), 2 * line);
  TextSettings spaced = s;
  // Spacing scales the height of both lines, the last one included: 2 lines * 2 = 4 line heights.
  spaced.lineSpacing = 2;
  EXPECT_FLOAT_EQ(preferredHeight(*font_, "a\nb", spaced), 4 * line);
  // Wrapped to a narrow width the height grows.
  TextSettings narrow = s;
  // One and a half letters of width leave one letter per line, hence three lines.
  narrow.extents.x = font_->advance('a', 20) * 1.5f;
  EXPECT_FLOAT_EQ(preferredHeight(*font_, "aaa", narrow), 3 * line);
}

TEST_F(TextLayoutFixture, RichTextTagsStyleButAreNotDrawn) {
  const TextLayout layout = layoutText(*font_, "<size=40>A</size><color=#00FF00>a</color><b>", settings({400, 200}));
  ASSERT_EQ(layout.quads.size(), 5u);  // "A", "a" and the literal "<b>"
  EXPECT_EQ(layout.quads[0].code, U'A');
  EXPECT_EQ(layout.quads[1].code, U'a');
  EXPECT_EQ(layout.quads[2].code, U'<');
  // The sizes are 40 and 20, but the two glyphs have different shapes, so the heights are only
  // expected to differ by more than 1.5 times.
  EXPECT_GT(layout.quads[0].max.y - layout.quads[0].min.y, 1.5f * (layout.quads[2].max.y - layout.quads[2].min.y));
  EXPECT_EQ(layout.quads[1].color, (engine::Color32{0, 255, 0, 255}));
  TextSettings plain = settings({400, 200});
  plain.richText = false;
  // With rich text off the tags are plain characters: 9 + 1 + 7 = 17 quads.
  EXPECT_EQ(layoutText(*font_, "<size=40>A</size>", plain).quads.size(), 17u);
}

TEST_F(TextLayoutFixture, OddInputStaysSafe) {
  EXPECT_TRUE(layoutText(*font_, "", settings({100, 100})).quads.empty());
  // A broken byte draws the replacement glyph.
  EXPECT_EQ(layoutText(*font_, "a\xFF", settings({100, 100})).quads.size(), 2u);
  // A zero font size and an empty box still yield one quad per letter, as vertical overflow keeps
  // the line from being dropped.
  TextSettings s = settings({0, 0}, 0);
  s.verticalOverflow = VerticalOverflow::Overflow;
  EXPECT_EQ(layoutText(*font_, "abc", s).quads.size(), 3u);
  s.fontSize = 100000;
  s.extents = {-5, -5};
  // An oversized font is limited to 512, even with a negative box and with tab and carriage return
  // in the text.
  EXPECT_EQ(layoutText(*font_, "ab\tc\r", s).fontSize, 512);
}

}  // namespace
