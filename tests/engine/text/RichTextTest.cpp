/*
 * Checks how tagged text turns into characters that each carry a colour and a size. Each table row
 * is parsed with the same base style, the characters are gathered into runs of equal style, and
 * the runs are compared with the expected ones. Tags that are matched and valid vanish and change
 * the style; anything else stays in the text as ordinary characters. Two further tests cover
 * parsing with tags switched off and the colour values on their own.
 */
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::text::parseRichText;

// The base alpha is not 1 on purpose: a tag colour that failed to take it over would show up as a
// wrong alpha.
const Color kBase{0.5f, 0.5f, 0.5f, 0.5f};
const Color kRed{1, 0, 0, 0.5f};  // alpha is multiplied by the base alpha

struct Span {
  std::u32string text;
  Color color;
  float size;
};

// Collapses styled characters into runs of equal style.
std::vector<Span> runs(const std::vector<engine::text::StyledChar>& chars) {
  // A new run starts at the first character and wherever colour or size differs from the run
  // before. Returning to an earlier style also starts a new run, so "a<color=red>b</color>c" gives
  // three.
  std::vector<Span> out;
  for (const auto& c : chars) {
    if (out.empty() || !(out.back().color == c.color) || out.back().size != c.size)
      out.push_back({{}, c.color, c.size});
    out.back().text.push_back(c.code);
  }
  return out;
}

// One row of the table: the source is parsed with kBase and size 20, and must give exactly these
// runs in this order.
struct Case {
  const char* name;
  const char* source;
  std::vector<Span> expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TextRichText : public ::testing::TestWithParam<Case> {};

TEST_P(TextRichText, Table) {
  const auto got = runs(parseRichText(GetParam().source, kBase, 20));
  const auto& expected = GetParam().expected;
  // Stops here if the counts differ, because the loop below indexes both lists with the same i.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    // Compared as UTF-8 so that a failure prints readable text instead of a list of code points.
    EXPECT_EQ(engine::text::encodeUtf8(got[i].text), engine::text::encodeUtf8(expected[i].text)) << i;
    EXPECT_EQ(got[i].color, expected[i].color) << i;
    EXPECT_EQ(got[i].size, expected[i].size) << i;
  }
}

// A tag colour as drawn over kBase: its RGB, its alpha times the base alpha.
Color tinted(engine::Color32 c) {
  Color color = Color::from32(c);
  // For example, alpha 0x80 is 128 / 255, about 0.502, and becomes about 0.251 over the base alpha
  // of 0.5.
  color.a *= kBase.a;
  return color;
}
// These constants must stay below kBase: objects in one file are initialised from top to bottom,
// and tinted() reads kBase.
const Color kGreen = tinted({0, 128, 0, 255});
const Color kHex = tinted({0x12, 0x34, 0x56, 0xFF});
const Color kHexAlpha = tinted({0x12, 0x34, 0x56, 0x80});

// A closing tag ends its own kind even when another tag was opened in between: in "crossed_tags"
// the colour ends after b, while size 8 lasts until c. An opening tag without its closer stays as
// text but still takes the style around it, so "<size=9>" is drawn in red in
// "inner_unclosed_literal_inside_matched". The function at the end turns the case name into part
// of the test name, so names must be unique and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Text, TextRichText,
    ::testing::Values(
        Case{"plain", "hello", {{U"hello", kBase, 20}}},
        Case{"named_colour", "a<color=red>b</color>c", {{U"a", kBase, 20}, {U"b", kRed, 20}, {U"c", kBase, 20}}},
        Case{"hex_rgb", "<color=#123456>x</color>", {{U"x", kHex, 20}}},
        Case{"hex_rgba", "<color=#12345680>x</color>", {{U"x", kHexAlpha, 20}}},
        Case{"quoted_and_case", "<COLOR=\"Green\">x</Color>", {{U"x", kGreen, 20}}},
        Case{"size", "<size=32>大</size>字", {{U"大", kBase, 32}, {U"字", kBase, 20}}},
        Case{"nested", "<color=red>a<size=8>b<color=green>c</color>d</size>e</color>",
             {{U"a", kRed, 20}, {U"b", kRed, 8}, {U"c", kGreen, 8}, {U"d", kRed, 8}, {U"e", kRed, 20}}},
        Case{"crossed_tags", "<color=red>a<size=8>b</color>c</size>",
             {{U"a", kRed, 20}, {U"b", kRed, 8}, {U"c", kBase, 8}}},
        Case{"unclosed_is_literal", "<color=red>abc", {{U"<color=red>abc", kBase, 20}}},
        Case{"stray_closer_is_literal", "a</size>b", {{U"a</size>b", kBase, 20}}},
        Case{"bad_colour_is_literal", "<color=#12345>x</color>", {{U"<color=#12345>x</color>", kBase, 20}}},
        Case{"bad_size_is_literal", "<size=-3>x</size><size=big>y</size>",
             {{U"<size=-3>x</size><size=big>y</size>", kBase, 20}}},
        Case{"unknown_tag_is_literal", "<b>x</b>", {{U"<b>x</b>", kBase, 20}}},
        Case{"lone_brackets", "a < b > c <", {{U"a < b > c <", kBase, 20}}},
        Case{"unterminated_tag", "<color=red", {{U"<color=red", kBase, 20}}},
        Case{"inner_unclosed_literal_inside_matched", "<color=red>a<size=9>b</color>",
             {{U"a<size=9>b", kRed, 20}}},
        Case{"empty_pair", "<size=40></size>x", {{U"x", kBase, 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextRichTextOff, TagsStayTextWhenDisabled) {
  const auto chars = parseRichText("<color=red>x</color>", kBase, 20, false);
  // All characters count, tags included: 11 for the opening tag, 1 for x and 8 for the closing
  // tag.
  EXPECT_EQ(chars.size(), 20u);
  for (const auto& c : chars) EXPECT_EQ(c.color, kBase);
}

TEST(TextRichTextOff, ParsesColourValues) {
  // The alpha comes back as written, 0x80 = 128. Multiplying by the base alpha is left to
  // parseRichText().
  EXPECT_EQ(engine::text::parseTagColor("#FF000080"), Color::from32({255, 0, 0, 128}));
  EXPECT_EQ(engine::text::parseTagColor("yellow"), Color::from32({255, 255, 0, 255}));
  EXPECT_FALSE(engine::text::parseTagColor("#GG0000"));
  // Number parsers often accept a sign, so "+1" could pass as a pair of digits. Only real hex
  // digits may count.
  EXPECT_FALSE(engine::text::parseTagColor("#+1+2+3"));
  EXPECT_FALSE(engine::text::parseTagColor(""));
  EXPECT_FALSE(engine::text::parseTagColor("rainbow"));
}

}  // namespace
