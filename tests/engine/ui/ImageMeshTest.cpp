// Image meshes: simple quads, 9-slices, fills and tiles.
#include "UiFixture.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

// Checks the vertices, texture coordinates and quad counts an image generates for each of its
// types. Each case changes settings on one 200×100 image and asks it for its mesh, which is
// rebuilt on demand after a change. Expected positions are in the image's local space around its
// centre, and within a quad the corners run bottom-left, top-left, top-right, bottom-right, so
// vertices 0 and 2 are enough to pin a rectangle.
class ImageMeshes : public testing_support::UiFixture {
 protected:
  Image& img = image("Image", canvas, {0, 0}, {200, 100});  // local rect (-100, -50)..(100, 50)

  // Makes a sprite over a solid texture of the given pixel size. The size matters for slices,
  // tiles and aspect, which are worked out from it; the border is left, bottom, right, top in the
  // same pixels.
  std::shared_ptr<render::Sprite> sprite(glm::vec2 size, glm::vec4 border = glm::vec4(0.0f)) {
    auto texture = std::make_shared<render::Texture>(
        render::Texture::solid(static_cast<int>(size.x), static_cast<int>(size.y), Color32{}));
    auto s = std::make_shared<render::Sprite>(render::Sprite::fromTexture(texture));
    s->border = border;
    return s;
  }
  static void expectXY(const UiVertex& v, glm::vec2 p, glm::vec2 uv) {
    EXPECT_NEAR(v.position.x, p.x, 1e-3f);
    EXPECT_NEAR(v.position.y, p.y, 1e-3f);
    EXPECT_NEAR(v.uv.x, uv.x, 1e-4f);
    EXPECT_NEAR(v.uv.y, uv.y, 1e-4f);
  }
};

TEST_F(ImageMeshes, SimpleQuadRunsBottomLeftTopLeftTopRightBottomRight) {
  img.setColor({1, 0, 0, 0.5f});
  const UiMesh& m = img.mesh();
  ASSERT_EQ(m.vertexCount(), 4u);
  expectXY(m.vertices[0], {-100, -50}, {0, 0});
  expectXY(m.vertices[1], {-100, 50}, {0, 1});
  expectXY(m.vertices[2], {100, 50}, {1, 1});
  expectXY(m.vertices[3], {100, -50}, {1, 0});
  // Half alpha is 127.5 out of 255 and rounds up to 128.
  EXPECT_EQ(m.vertices[0].color, (Color32{255, 0, 0, 128}));
  EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
}

TEST_F(ImageMeshes, HorizontalHalfFill) {
  img.setType(Image::Type::Filled);
  img.setFillMethod(Image::FillMethod::Horizontal);
  img.setFillAmount(0.5f);
  const UiMesh& left = img.mesh();
  ASSERT_EQ(left.vertexCount(), 4u);
  expectXY(left.vertices[0], {-100, -50}, {0, 0});
  // Half of the 200 units ends at x = 0, and the texture is cut at 0.5 to match instead of being
  // squeezed into the smaller quad.
  expectXY(left.vertices[2], {0, 50}, {0.5f, 1});
  img.setFillOrigin(Image::Right);
  const UiMesh& right = img.mesh();
  expectXY(right.vertices[0], {0, -50}, {0.5f, 0});
  expectXY(right.vertices[2], {100, 50}, {1, 1});
  // An amount of zero gives an empty mesh, not a quad without width.
  img.setFillAmount(0.0f);
  EXPECT_EQ(img.mesh().vertexCount(), 0u);
}

TEST_F(ImageMeshes, RadialFillVertexCounts) {
  struct Case {
    Image::FillMethod method;
    float amount;
    size_t vertices;
  };
  // A radial fill uses one quad for each sector it touches: the full circle has four and the half
  // circle two. So 0.6 of a circle is 2.4 quarters and takes 3 quads, or 12 vertices, while 0.75
  // of a half circle reaches its second half and takes 2, or 8.
  const Case cases[] = {
      {Image::FillMethod::Radial90, 0.3f, 4},   {Image::FillMethod::Radial90, 1.0f, 4},
      {Image::FillMethod::Radial180, 0.25f, 4}, {Image::FillMethod::Radial180, 0.75f, 8},
      {Image::FillMethod::Radial360, 0.1f, 4},  {Image::FillMethod::Radial360, 0.6f, 12},
      {Image::FillMethod::Radial360, 1.0f, 16}, {Image::FillMethod::Radial360, 0.0f, 0},
  };
  img.setType(Image::Type::Filled);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
    img.setFillMethod(c.method);
    img.setFillAmount(c.amount);
    EXPECT_EQ(img.mesh().vertexCount(), c.vertices);
  }
}

TEST_F(ImageMeshes, RadialQuarterFromTheBottomClockwiseCoversTheBottomLeftQuadrant) {
  img.setType(Image::Type::Filled);
  img.setFillMethod(Image::FillMethod::Radial360);
  img.setFillOrigin(Image::Bottom360);
  img.setFillAmount(0.25f);
  const UiMesh& m = img.mesh();
  ASSERT_EQ(m.vertexCount(), 4u);
  expectXY(m.vertices[0], {0, 0}, {0.5f, 0.5f});      // centre
  expectXY(m.vertices[1], {0, -50}, {0.5f, 0});       // bottom middle, where it starts
  expectXY(m.vertices[2], {-100, -50}, {0, 0});       // corner
  expectXY(m.vertices[3], {-100, 0}, {0, 0.5f});      // left middle, where it stops
  // Going the other way from the same start fills the bottom-right quadrant, so the corner vertex
  // is mirrored to x = 100.
  img.setFillClockwise(false);
  expectXY(img.mesh().vertices[2], {100, -50}, {1, 0});
}

TEST_F(ImageMeshes, SlicedImageKeepsBordersAndStretchesTheCentre) {
  img.setSprite(sprite({40, 40}, {10, 5, 10, 5}));  // left, bottom, right, top
  img.setType(Image::Type::Sliced);
  const UiMesh& m = img.mesh();
  ASSERT_EQ(m.vertexCount(), 36u);
  // Quads run column by column from the bottom-left; the centre is the fifth.
  const UiVertex* centre = &m.vertices[4 * 4];
  // Borders keep their size, so the centre starts at -100 + 10 = -90 and -50 + 5 = -45. In the
  // texture that is 10/40 = 0.25 and 5/40 = 0.125.
  expectXY(centre[0], {-90, -45}, {0.25f, 0.125f});
  expectXY(centre[2], {90, 45}, {0.75f, 0.875f});
  expectXY(m.vertices.back(), {100, 45}, {1.0f, 0.875f});  // top-right quad's bottom-right

  img.setFillCenter(false);
  EXPECT_EQ(img.mesh().vertexCount(), 32u);

  // The side borders need 20 units but only 10 are there, so both shrink by half to 5 and meet at
  // x = 0. That leaves 6 quads, or 24 vertices. The height is still enough, so the bottom border
  // keeps its 5.
  rectOf(img.object()).setSizeDelta({10, 100});  // narrower than both side borders
  img.setFillCenter(true);
  const UiMesh& squeezed = img.mesh();
  EXPECT_EQ(squeezed.vertexCount(), 24u);  // the empty centre column is dropped
  expectXY(squeezed.vertices[2], {0, -45}, {0.25f, 0.125f});
}

TEST_F(ImageMeshes, TiledImageCutsTheLastTiles) {
  img.setSprite(sprite({80, 60}));
  img.setType(Image::Type::Tiled);
  const UiMesh& m = img.mesh();
  EXPECT_EQ(m.vertexCount(), 3u * 2u * 4u);  // 200/80 -> 3 columns, 100/60 -> 2 rows
  // The last column starts at -100 + 160 = 60 and has 40 of its 80 units left, so u stops at 0.5.
  // The second row starts at -50 + 60 = 10.
  expectXY(m.vertices.back(), {100, 10}, {0.5f, 0.0f});  // last tile's bottom-right: a half tile
}

TEST_F(ImageMeshes, PreserveAspectCentresTheSprite) {
  img.setSprite(sprite({50, 50}));
  img.setPreserveAspect(true);
  const UiMesh& m = img.mesh();
  // A square sprite in a 200×100 rectangle is limited by the height, giving 100×100 with 50 units
  // free on each side.
  expectXY(m.vertices[0], {-50, -50}, {0, 0});
  expectXY(m.vertices[2], {50, 50}, {1, 1});
}

TEST_F(ImageMeshes, MeshRebuildsOnlyWhenSomethingChanged) {
  (void)img.mesh();
  // Read after the first mesh() call, so the initial build is not counted. Asking again and
  // running frames must not add to it, and one resize must add exactly one.
  const int builds = img.rebuildCount();
  (void)img.mesh();
  frame(2);
  EXPECT_EQ(img.rebuildCount(), builds);
  rectOf(img.object()).setSizeDelta({300, 100});
  EXPECT_NEAR(img.mesh().vertices[2].position.x, 150.0f, 1e-3f);
  EXPECT_EQ(img.rebuildCount(), builds + 1);
}

}  // namespace
}  // namespace engine::ui
