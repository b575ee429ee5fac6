/*
 * Checks that a solid texture, which puts off making its pixels, cannot be told apart from one
 * built from a full image. The same steps of writing, growing and reading run on both, and then
 * size, revision and pixels are compared. A last test covers sizes below one pixel.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::Color32;
using engine::render::Image;
using engine::render::Texture;

constexpr Color32 kClear{255, 255, 255, 0};

Image solidImage(int width, int height, Color32 color) {
  Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
  return image;
}

// Byte i is seed + 7 * i modulo 256, so seed 10 starts 10, 17, 24, 31. Values repeat only after
// 256 bytes and the largest block here has 48, so a row or column taken from the wrong place
// shows.
std::vector<std::uint8_t> block(int width, int height, std::uint8_t seed) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(seed + i * 7);
  return rgba;
}

// A solid texture keeps writes and growth until its pixels are read: the pixels it then makes
// are the ones a texture with its pixels made from the start ends with, whatever came between.
TEST(RenderTexture, ASolidTexturesPixelsAreTheSameMadeLateOrEarly) {
  using Step = std::function<void(Texture&)>;
  const Step write = [](Texture& t) { t.writeBlock(1, 2, 3, 2, block(3, 2, 10)); };
  // On the 6 by 5 texture this covers columns -1 to 2 and rows 4 to 6; only columns 0 to 2 of row
  // 4 lie inside.
  const Step writeOverEdge = [](Texture& t) { t.writeBlock(-1, t.height() - 1, 4, 3, block(4, 3, 90)); };
  const Step growSameFill = [](Texture& t) { t.growTo(t.width() * 2, t.height() * 2, kClear); };
  // The fill differs from the texture's own colour, so the old area and the new one must be told
  // apart when the pixels are made late.
  const Step growOtherFill = [](Texture& t) { t.growTo(t.width() + 3, t.height() + 1, {1, 2, 3, 4}); };
  // Asking for the image forces the pixels to be made, so the steps after it work on real pixels
  // in both textures.
  const Step read = [](Texture& t) { static_cast<void>(t.image()); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"blocks", {write, writeOverEdge}},
      {"blocks then growth", {write, growSameFill, writeOverEdge, growSameFill}},
      {"growth with another fill", {write, growOtherFill, writeOverEdge}},
      {"a read between", {write, read, growSameFill, writeOverEdge}},
      {"a shrink asked for", {write, [](Texture& t) { t.growTo(1, 1, kClear); }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture late = Texture::solid(6, 5, kClear);
    Texture early(solidImage(6, 5, kClear));
    for (const Step& step : c.steps) {
      step(late);
      step(early);
    }
    EXPECT_EQ(late.width(), early.width());
    EXPECT_EQ(late.height(), early.height());
    // Putting the work off must not hide it: the revision counts the same for both.
    EXPECT_EQ(late.revision(), early.revision());
    EXPECT_EQ(late.image().pixels, early.image().pixels);
  }
}

TEST(RenderTexture, SolidTexturesAreAtLeastOnePixel) {
  const Texture texture = Texture::solid(0, -3, {9, 8, 7, 6});
  EXPECT_EQ(texture.width(), 1);
  EXPECT_EQ(texture.height(), 1);
  EXPECT_EQ(texture.pixel(0, 0), (Color32{9, 8, 7, 6}));
}

}  // namespace
