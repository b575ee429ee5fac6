#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

namespace {

using engine::text::GlyphAtlas;

std::vector<std::uint8_t> block(int w, int h, std::uint8_t value) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, value);
}

TEST(TextGlyphAtlas, GrowsKeepingGlyphsThenOpensPages) {
  GlyphAtlas atlas(64, 128);
  const auto first = atlas.add(30, 30, block(30, 30, 200), 30);
  ASSERT_TRUE(first);
  EXPECT_EQ(atlas.generation(), 0u);
  const auto before = atlas.uv(*first);

  std::vector<engine::text::AtlasSlot> slots{*first};
  for (int i = 0; i < 30; ++i) {
    const auto slot = atlas.add(30, 30, block(30, 30, static_cast<std::uint8_t>(i + 1)), 30);
    ASSERT_TRUE(slot) << i;
    slots.push_back(*slot);
  }
  // 16 glyphs of 31 x 31 fill a 128 page; the rest go to a second page.
  EXPECT_GE(atlas.pages().size(), 2u);
  EXPECT_GE(atlas.generation(), 1u);
  EXPECT_EQ(atlas.pages()[0]->width(), 128);

  // The first glyph kept its pixels through the growth; only its uvs changed.
  EXPECT_EQ(atlas.pages()[0]->pixel(first->x + 5, first->y + 5).a, 200);
  EXPECT_EQ(atlas.pages()[0]->pixel(first->x + 5, first->y + 5).r, 255);
  const auto after = atlas.uv(*first);
  EXPECT_FLOAT_EQ(after.width, before.width / 2);
  // No two slots on a page overlap.
  for (std::size_t a = 0; a < slots.size(); ++a)
    for (std::size_t b = a + 1; b < slots.size(); ++b) {
      const auto &s = slots[a], &t = slots[b];
      if (s.page != t.page) continue;
      const bool apart = s.x + s.width <= t.x || t.x + t.width <= s.x || s.y + s.height <= t.y || t.y + t.height <= s.y;
      EXPECT_TRUE(apart) << a << " and " << b;
    }
}

TEST(TextGlyphAtlas, RejectsWhatCannotFit) {
  GlyphAtlas atlas(64, 128);
  EXPECT_FALSE(atlas.add(200, 10, block(200, 10, 1), 200));
  EXPECT_FALSE(atlas.add(10, 10, block(5, 5, 1), 10));  // fewer bytes than the bitmap needs
  EXPECT_FALSE(atlas.add(10, 2, block(10, 2, 1), 4));   // pitch shorter than a row
  EXPECT_TRUE(atlas.add(0, 0, {}, 0));                  // blank glyphs take no room
}

}  // namespace
