/*
 * Checks PNG encoding and decoding, late pixel decoding, block writes and sprite slicing against a
 * small pattern image whose bytes can be worked out by hand. The PNG tests encode that pattern, in
 * some cases cut or corrupt the bytes, and decode them again through Texture::decode or
 * decodeImage. Bad PNG data has two outcomes: a broken chunk layout makes decode fail at once,
 * while damage inside the compressed data shows when the pixels are first read. Log captures are
 * opened shortly before the failing call, so that a message found in them comes from that call.
 */
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

using engine::render::Image;

// Green and blue encode the column and row, so no two pixels of a small image are equal and a
// swapped or shifted pixel shows up. The values fit a byte while x and y stay at 25 or below; the
// largest image here is 16 by 16. Alpha varies too, which catches a codec that drops or
// premultiplies it.
Image checker(int w, int h) {
  Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are packed without padding, four bytes a pixel: in a 5 wide image, (2, 1) starts at
      // byte (1 * 5 + 2) * 4 = 28.
      std::uint8_t* pixel = &image.pixels[static_cast<std::size_t>((y * w + x) * 4)];
      pixel[0] = (x + y) % 2 ? 255 : 0;
      pixel[1] = static_cast<std::uint8_t>(x * 10);
      pixel[2] = static_cast<std::uint8_t>(y * 10);
      pixel[3] = static_cast<std::uint8_t>(200 + x);
    }
  return image;
}

TEST(RenderImage, PngRoundTripKeepsEveryPixel) {
  const Image source = checker(5, 3);
  const auto png = engine::render::encodePng(source);
  ASSERT_TRUE(png);
  const auto texture = engine::render::Texture::decode(*png, "checker");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 5);
  EXPECT_EQ(texture->height(), 3);
  EXPECT_EQ(texture->image().pixels, source.pixels);
  EXPECT_EQ(texture->pixel(1, 0), (engine::Color32{255, 10, 0, 201}));
  // Column 5 is one past the end. Without a range check the read would run on into (0, 1), which
  // holds {255, 0, 10, 200}.
  EXPECT_EQ(texture->pixel(5, 0), (engine::Color32{0, 0, 0, 0}));
}

TEST(RenderImage, BadBytesLogAndGiveNothing) {
  const std::vector<std::vector<std::uint8_t>> cases = {
      {},
      {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
      {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13},  // a PNG cut after its signature
  };
  for (const auto& bytes : cases) {
    engine::log::Capture capture;
    EXPECT_FALSE(engine::render::Texture::decode(bytes, "cover.png"));
    EXPECT_TRUE(capture.contains("cover.png", "render")) << bytes.size();
  }
}

TEST(RenderImage, TruncatedPngIsRejected) {
  auto png = engine::render::encodePng(checker(16, 16));
  ASSERT_TRUE(png);
  png->resize(png->size() / 2);
  engine::log::Capture capture;
  EXPECT_FALSE(engine::render::decodeImage(*png, "half"));
}

// The offset of the first byte of a PNG chunk's data.
std::size_t chunkData(const std::vector<std::uint8_t>& png, const char* type) {
  // Chunks start after the 8-byte signature. The bound keeps the length and type fields readable,
  // so a file that ends early stops the walk.
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const std::size_t length =
        (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) | (std::size_t{png[at + 2]} << 8) | png[at + 3];
    if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4))) return at + 8;
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum. The 13-byte header
    // chunk at 8 is therefore followed by a chunk at 8 + 12 + 13 = 33.
    at += 12 + length;
  }
  // This marks the test as failed but does not stop it, so the caller goes on with offset 0.
  ADD_FAILURE() << "no " << type << " chunk";
  return 0;
}

// A texture from a file knows its size at once and has its pixels decoded when first read.
TEST(RenderImage, DecodedTexturesReadTheirPixelsOnFirstUse) {
  const Image source = checker(6, 4);
  const auto png = engine::render::encodePng(source);
  ASSERT_TRUE(png);

  auto texture = engine::render::Texture::decode(*png, "late");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 6);
  EXPECT_EQ(texture->height(), 4);
  EXPECT_EQ(texture->pixel(5, 2), (engine::Color32{255, 50, 20, 205}));

  // A block written onto a file's texture lands on the file's pixels.
  auto written = engine::render::Texture::decode(*png, "written");
  const std::vector<std::uint8_t> red{255, 0, 0, 255};
  written->writeBlock(1, 1, 1, 1, red);
  Image expected = source;
  // Pixel (1, 1) of the 6 wide image starts at byte 28; the other 92 bytes must still be the
  // file's.
  std::copy(red.begin(), red.end(), expected.pixels.begin() + (1 * 6 + 1) * 4);
  EXPECT_EQ(written->image().pixels, expected.pixels);

  // A new image replaces the file's before it was ever decoded.
  auto replaced = engine::render::Texture::decode(*png, "replaced");
  replaced->setImage(checker(2, 2));
  EXPECT_EQ(replaced->width(), 2);
  EXPECT_EQ(replaced->image().pixels, checker(2, 2).pixels);
}

// The chunk lengths and types stay intact, so decode accepts the file and logs nothing. The
// failure comes from image(), which logs it and gives opaque white in the declared size: 3 * 2 * 4
// = 24 bytes of 255.
TEST(RenderImage, APngWhoseDataDoesNotDecodeReadsAsWhiteOfItsSize) {
  auto png = engine::render::encodePng(checker(3, 2));
  ASSERT_TRUE(png);
  (*png)[chunkData(*png, "IDAT")] = 0;  // not a zlib stream any more
  engine::log::Capture capture;
  const auto texture = engine::render::Texture::decode(*png, "garbled.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_FALSE(capture.contains("garbled.png"));
  EXPECT_EQ(texture->image().pixels, std::vector<std::uint8_t>(3 * 2 * 4, 255));
  EXPECT_TRUE(capture.contains("garbled.png", "render"));
}

TEST(RenderImage, ACutPngIsRejectedAtDecode) {
  auto png = engine::render::encodePng(checker(16, 16));
  ASSERT_TRUE(png);
  struct Case {
    const char* name;
    std::size_t keep;
  };
  // The header's data starts at byte 16, so keeping 20 bytes leaves the width but not the height.
  // The end chunk has no data and takes 12 bytes, so the last case loses just that chunk and still
  // has all its pixel data.
  const Case cases[] = {
      {"inside the header", 20},
      {"inside the data", chunkData(*png, "IDAT") + 4},
      {"before the end chunk", png->size() - 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> cut(png->begin(), png->begin() + static_cast<std::ptrdiff_t>(c.keep));
    engine::log::Capture capture;
    EXPECT_FALSE(engine::render::completePngSize(cut));
    EXPECT_FALSE(engine::render::Texture::decode(cut, "cut.png"));
    EXPECT_TRUE(capture.contains("cut.png", "render"));
  }
  EXPECT_TRUE(engine::render::completePngSize(*png));
}

TEST(RenderImage, WritePngGoesThroughATempFile) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "shot.png";
  ASSERT_TRUE(engine::render::writePng(checker(4, 4), path));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png.tmp"));
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto back = engine::render::decodeImage(bytes, "shot");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, checker(4, 4).pixels);

  engine::log::Capture capture;
  // A 2 by 2 image needs 16 bytes and has 3, so it is refused. The next call fails because
  // writePng does not create the missing directory.
  EXPECT_FALSE(engine::render::writePng(Image{2, 2, {1, 2, 3}}, path));
  EXPECT_FALSE(engine::render::writePng(checker(2, 2), dir.path() / "missing" / "x.png"));
}

TEST(RenderImage, FlipRowsAndBlockWrites) {
  Image image = checker(3, 4);
  const Image original = image;
  image.flipRows();
  // A row of 3 pixels is 12 bytes, so this compares the new first row with the old last one.
  EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.begin() + 12, original.pixels.end() - 12));
  image.flipRows();
  EXPECT_EQ(image.pixels, original.pixels);

  auto texture = engine::render::Texture::solid(4, 4, {0, 0, 0, 255});
  const auto revision = texture.revision();
  const std::vector<std::uint8_t> red(2 * 2 * 4, 255);
  texture.writeBlock(3, 3, 2, 2, red);  // only (3, 3) lands inside
  EXPECT_EQ(texture.pixel(3, 3), (engine::Color32{255, 255, 255, 255}));
  EXPECT_EQ(texture.pixel(2, 3), (engine::Color32{0, 0, 0, 255}));
  EXPECT_GT(texture.revision(), revision);
}

// 4 by 4 pixels need 64 bytes and only 4 are given. Unlike a PNG with undecodable data, the
// texture does not keep the claimed size but shrinks to a single white pixel.
TEST(RenderImage, MalformedImageBecomesWhite) {
  engine::log::Capture capture;
  const engine::render::Texture texture(Image{4, 4, {1, 2, 3, 4}}, "broken");
  EXPECT_EQ(texture.width(), 1);
  EXPECT_EQ(texture.pixel(0, 0), (engine::Color32{255, 255, 255, 255}));
  EXPECT_TRUE(capture.contains("broken"));
}

TEST(RenderSprite, UvRectAndSliceLines) {
  auto texture = std::make_shared<engine::render::Texture>(engine::render::Texture::solid(100, 50, {}));
  engine::render::Sprite sprite = engine::render::Sprite::fromTexture(texture);
  sprite.rect = {10, 0, 40, 50};
  sprite.border = {5, 10, 5, 10};
  // The rect is divided by the 100 by 50 texture: 10 / 100 and 40 / 100 across, 0 / 50 and 50 / 50
  // down.
  EXPECT_EQ(sprite.uvRect(), (engine::render::Rect{0.1f, 0.0f, 0.4f, 1.0f}));
  // The slice lines are the rect's edges and the borders inside them: 10, 10 + 5, 50 - 5 and 50,
  // each over 100.
  const auto u = sprite.sliceU();
  EXPECT_FLOAT_EQ(u[0], 0.10f);
  EXPECT_FLOAT_EQ(u[1], 0.15f);
  EXPECT_FLOAT_EQ(u[2], 0.45f);
  EXPECT_FLOAT_EQ(u[3], 0.50f);
  // Borders wider than the rect shrink in proportion instead of crossing over.
  sprite.border = {30, 0, 90, 0};
  // Borders of 30 and 90 ask for 120 of the 40 available, so both scale by a third to 10 and 30.
  // The inner lines then meet at (10 + 10) / 100.
  const auto squeezed = sprite.sliceU();
  EXPECT_FLOAT_EQ(squeezed[1], squeezed[2]);
  EXPECT_FLOAT_EQ(squeezed[1], 0.2f);
}

}  // namespace
