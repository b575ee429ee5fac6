// The gradient, two-layer outline and slanted image as vertex tables, their guards against
// meshes they cannot work on, and the invisible touch target's empty mesh.
#include "core/pool/ListPool.h"
#include "core/ui/Gradint.h"
#include "core/ui/ImageVtexMove.h"
#include "core/ui/OutLineText.h"
#include "core/ui/UIRayCast.h"
#include "support/WorldFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace core_testing {
namespace {

using engine::Color;
using engine::Color32;
using engine::ui::UiMesh;
using engine::ui::UiVertex;

// A graphic that draws the mesh it is given.
class FixedMesh : public engine::ui::Graphic {
 public:
  // Kept apart from the drawn mesh. Each rebuild starts from a fresh copy of it, so the changes of
  // an effect do not pile up over several rebuilds.
  UiMesh source;

 protected:
  void populateMesh(UiMesh& mesh) override { mesh = source; }
};

// What one vertex must look like once the effects have run; the tables list vertices in mesh
// order.
struct Expected {
  glm::vec2 position;
  glm::vec2 uv;
  Color32 color;
};

void expectVertices(const UiMesh& mesh, const std::vector<Expected>& rows) {
  // The count is asserted first because the loop indexes the mesh by the table's rows. A failure
  // leaves only this helper, and the calling test goes on.
  ASSERT_EQ(mesh.vertexCount(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    // Positions and texture coordinates are floats and get a tolerance; colours are bytes and must
    // match exactly.
    EXPECT_NEAR(mesh.vertices[i].position.x, rows[i].position.x, 1e-4f);
    EXPECT_NEAR(mesh.vertices[i].position.y, rows[i].position.y, 1e-4f);
    EXPECT_NEAR(mesh.vertices[i].uv.x, rows[i].uv.x, 1e-6f);
    EXPECT_NEAR(mesh.vertices[i].uv.y, rows[i].uv.y, 1e-6f);
    EXPECT_EQ(mesh.vertices[i].color, rows[i].color);
  }
}

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// Builds graphics on one canvas and reads their meshes through `mesh()`, with no frame run in
// between.
class UiMeshEffectsTest : public testing_support::WorldFixture {
 protected:
  engine::SceneObject& canvas = engine::ui::createCanvas(world);

  // The rect is centred on its anchor, so the default size puts the corners at ±100 and ±50, the
  // numbers used in the tables below.
  template <class G = engine::ui::Image>
  G& graphic(glm::vec2 size = {200, 100}) {
    engine::SceneObject& o = engine::ui::createElement(world, "Graphic", canvas);
    engine::ui::rectOf(o).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, size);
    return o.addComponent<G>();
  }
  struct Corner {
    glm::vec3 position;
    Color32 color;
  };
  // One triangle of these corners.
  FixedMesh& triangle(const std::vector<Corner>& corners) {
    auto& g = graphic<FixedMesh>();
    for (const Corner& c : corners) g.source.addVertex(c.position, c.color, {0, 0});
    // The indexes are fixed, so `corners` must hold at least three entries.
    g.source.addTriangle(0, 1, 2);
    return g;
  }
  static Gradint& linearToRed(engine::ui::Graphic& g) {
    auto& gradient = g.object().addComponent<Gradint>();
    // Turning `isMid` off selects the gradient that runs from edge to edge; left at its default,
    // the component draws the centre band.
    gradient.isMid = false;
    gradient.color = {1, 0, 0, 1};
    return gradient;
  }
};

// --- gradient -------------------------------------------------------------------------------

TEST_F(UiMeshEffectsTest, CentreBandSplitsEachQuadIntoFourTriangles) {
  auto& img = graphic();
  auto& gradient = img.object().addComponent<Gradint>();
  gradient.color = {1, 0, 0, 1};
  const UiMesh& m = img.mesh();
  // Four vertices become six. The two middle ones lie halfway between left and right, x = (-100 +
  // 100) / 2 = 0 and u = 0.5, and take the gradient colour, while the corners keep theirs.
  expectVertices(m, {
                        {{-100, -50}, {0, 0}, kWhite},   // bottom-left
                        {{-100, 50}, {0, 1}, kWhite},    // top-left
                        {{0, 50}, {0.5f, 1}, kRed},      // top middle
                        {{100, 50}, {1, 1}, kWhite},     // top-right
                        {{100, -50}, {1, 0}, kWhite},    // bottom-right
                        {{0, -50}, {0.5f, 0}, kRed},     // bottom middle
                    });
  // The first two triangles cover the left half, vertices 0, 1, 2 and 5; the last two cover the
  // right half, 2, 3, 4 and 5.
  EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 5, 2, 3, 4, 2, 4, 5}));
}

TEST_F(UiMeshEffectsTest, CentreBandWorksQuadByQuad) {
  auto& g = graphic<FixedMesh>();
  g.source.addRect({0, 0}, {10, 10}, {0, 0}, {1, 1}, kBlue);
  g.source.addRect({20, 0}, {40, 10}, {0, 0}, {1, 1}, kWhite);
  g.object().addComponent<Gradint>().color = {1, 0, 0, 1};
  const UiMesh& m = g.mesh();
  // Each quad gives 6 vertices and 12 indexes, so the second one starts at vertex 6 and index 12.
  ASSERT_EQ(m.vertexCount(), 12u);
  ASSERT_EQ(m.indexCount(), 24u);
  EXPECT_EQ(m.vertices[8].position, glm::vec3(30, 10, 0));  // the second quad's top middle
  EXPECT_EQ(m.vertices[8].color, kRed);
  EXPECT_EQ(m.vertices[6].color, kWhite);
  // The same pattern as for a single quad, with 6 added to each index. Without that offset the
  // second quad would be drawn with the first one's vertices.
  EXPECT_EQ((std::vector<std::uint32_t>(m.indices.begin() + 12, m.indices.end())),
            (std::vector<std::uint32_t>{6, 7, 8, 6, 8, 11, 8, 9, 10, 8, 10, 11}));
}

TEST_F(UiMeshEffectsTest, CentreBandLeavesMeshesThatAreNotWholeQuads) {
  auto& g = graphic<FixedMesh>();
  // Six vertices are not a multiple of four, although six indexes are just what one quad would
  // have. Such a mesh must come out unchanged.
  for (int i = 0; i < 6; ++i) g.source.addVertex({static_cast<float>(i), 0, 0}, kBlue, {0, 0});
  g.source.addTriangle(0, 1, 2);
  g.source.addTriangle(3, 4, 5);
  g.object().addComponent<Gradint>();
  const UiMesh& m = g.mesh();
  EXPECT_EQ(m.vertexCount(), 6u);
  EXPECT_EQ(m.indexCount(), 6u);
  EXPECT_EQ(m.vertices[5].color, kBlue);
}

TEST_F(UiMeshEffectsTest, LinearGradientRunsFromTheFirstVertexColour) {
  auto& img = graphic();
  // The start colour is not a setting of the gradient but is read from the mesh, so tinting the
  // image blue makes the run go from blue to red.
  img.setColor({0, 0, 1, 1});
  Gradint& gradient = linearToRed(img);
  // The quad as a triangle list: BL, TL, TR, TR, BR, BL.
  expectVertices(img.mesh(), {
                                 {{-100, -50}, {0, 0}, kBlue},
                                 {{-100, 50}, {0, 1}, kRed},
                                 {{100, 50}, {1, 1}, kRed},
                                 {{100, 50}, {1, 1}, kRed},
                                 {{100, -50}, {1, 0}, kBlue},
                                 {{-100, -50}, {0, 0}, kBlue},
                             });
  // The direction is a plain field, and writing it does not mark the mesh as out of date, so the
  // rebuild must be asked for.
  gradient.mDirection = Gradint::Direction::Horizontal;
  img.setVerticesDirty();
  const UiMesh& m = img.mesh();
  EXPECT_EQ(m.vertices[1].color, kBlue);  // left
  EXPECT_EQ(m.vertices[2].color, kRed);   // right
  EXPECT_EQ(m.vertices[4].color, kRed);
}

TEST_F(UiMeshEffectsTest, LinearGradientBlendsAllFourChannels) {
  // The heights 0, 5 and 10 give the fractions 0, 0.5 and 1. The white of the upper two vertices
  // is replaced, not mixed in.
  auto& g = triangle({{{0, 0, 0}, Color32{0, 0, 255, 0}}, {{0, 5, 0}, kWhite}, {{9, 10, 0}, kWhite}});
  linearToRed(g);
  const UiMesh& m = g.mesh();
  ASSERT_EQ(m.vertexCount(), 3u);
  EXPECT_EQ(m.vertices[0].color, (Color32{0, 0, 255, 0}));
  // Halfway between 0 and 255 is 127.5, which rounds to 128; alpha is blended like the colour
  // channels.
  EXPECT_EQ(m.vertices[1].color, (Color32{128, 0, 128, 128}));  // halfway up
  EXPECT_EQ(m.vertices[2].color, kRed);
}

TEST_F(UiMeshEffectsTest, AFlatMeshKeepsTheStartColour) {
  // With all vertices at y = 3 the vertical extent is zero and no fraction can be worked out from
  // it. The whole mesh then takes the first vertex's colour, even where it was white.
  auto& g = triangle({{{0, 3, 0}, kBlue}, {{5, 3, 0}, kWhite}, {{9, 3, 0}, kWhite}});
  Gradint& gradient = linearToRed(g);
  const UiMesh& m = g.mesh();
  for (const UiVertex& v : m.vertices) EXPECT_EQ(v.color, kBlue);

  gradient.mDirection = Gradint::Direction::Horizontal;  // this way it has extent
  g.setVerticesDirty();
  EXPECT_EQ(g.mesh().vertices[2].color, kRed);
}

TEST_F(UiMeshEffectsTest, ADisabledGradientLeavesTheMesh) {
  auto& img = graphic();
  img.object().addComponent<Gradint>().setEnabled(false);
  // An active gradient would have made six vertices of the quad.
  EXPECT_EQ(img.mesh().vertexCount(), 4u);
}

// --- outline --------------------------------------------------------------------------------

class OutLineTextTest : public UiMeshEffectsTest {
 protected:
  engine::ui::Image& img = graphic();
  // Declared after `img`, because members are initialised in order and this one is added to the
  // image's object.
  OutLineText& outline = img.object().addComponent<OutLineText>();
};

TEST_F(OutLineTextTest, DrawsTheBaseShadowThenTheOutlineThenTheOriginal) {
  outline.SetColor({1, 0, 0, 1});
  outline.SetDistance({2, 2});
  const UiMesh& m = img.mesh();
  ASSERT_EQ(m.vertexCount(), 18u);  // a quad's six triangle-list vertices, three times
  EXPECT_EQ(m.indexCount(), 18u);
  // Each layer has six vertices, so 0, 6 and 12 are the same bottom-left corner and 2, 8 and 14
  // the same top-right one. Triangles are drawn in list order, so later layers cover earlier ones.
  const struct {
    size_t vertex;
    glm::vec2 position;
    Color32 color;
  } rows[] = {
      {0, {-99, -51}, {0, 0, 0, 128}},  // the shadow's own distance (1, -1) and colour
      {2, {101, 49}, {0, 0, 0, 128}},
      {6, {-98, -48}, kRed},  // distance (2, 2) in the outline colour
      {8, {102, 52}, kRed},
      {12, {-100, -50}, kWhite},  // the text itself, on top
      {14, {100, 50}, kWhite},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.vertex);
    EXPECT_EQ(glm::vec2(m.vertices[r.vertex].position), r.position);
    EXPECT_EQ(m.vertices[r.vertex].color, r.color);
  }
}

TEST_F(OutLineTextTest, GraphicAlphaScalesBothLayersWhenAsked) {
  img.setColor({1, 1, 1, 0.5f});
  EXPECT_EQ(img.mesh().vertices[0].color.a, 64);   // 128 × 128 / 255
  EXPECT_EQ(img.mesh().vertices[6].color.a, 128);  // 255 × 128 / 255
  // No explicit dirty call follows, so the setter itself has to trigger the rebuild. Both layers
  // then return to their own alpha, 128 and 255.
  outline.setUseGraphicAlpha(false);
  EXPECT_EQ(img.mesh().vertices[0].color.a, 128);
  EXPECT_EQ(img.mesh().vertices[6].color.a, 255);
}

TEST_F(OutLineTextTest, WorksInOnePooledList) {
  (void)img.mesh();
  // The pool is shared by the whole process, so its size is compared with an earlier reading and
  // not with a fixed number. A list kept by a rebuild would change it.
  const size_t pooled = Vantor::ListPool<UiVertex>::CountInStack();
  EXPECT_GE(pooled, 1u);  // handed back after the rebuild
  for (int i = 0; i < 3; ++i) {
    img.setVerticesDirty();
    (void)img.mesh();
  }
  EXPECT_EQ(Vantor::ListPool<UiVertex>::CountInStack(), pooled);
}

TEST_F(OutLineTextTest, TriplesAnyTriangleList) {
  auto& g = graphic<FixedMesh>();
  g.source.addRect({0, 0}, {1, 1}, {0, 0}, {1, 1}, kWhite);
  g.source.addRect({2, 0}, {3, 1}, {0, 0}, {1, 1}, kWhite);
  g.object().addComponent<OutLineText>();
  // Two quads are 12 triangle-list vertices, and three layers make 36.
  EXPECT_EQ(g.mesh().vertexCount(), 36u);
}

TEST_F(OutLineTextTest, OnlyADifferentValueRebuilds) {
  (void)img.mesh();
  // `mesh()` rebuilds only when something has marked the graphic dirty, so this counter shows
  // whether a setter did.
  const int built = img.rebuildCount();
  outline.SetColor(outline.Color());
  outline.SetColor({1, 1, 1, 1.000001f});  // closer than the threshold
  outline.SetDistance(outline.Distance());
  (void)img.mesh();
  EXPECT_EQ(img.rebuildCount(), built);

  outline.SetColor({0, 1, 0, 1});
  (void)img.mesh();
  EXPECT_EQ(img.rebuildCount(), built + 1);
  outline.SetDistance({3, 3});
  (void)img.mesh();
  EXPECT_EQ(img.rebuildCount(), built + 2);
  // The new distance is in use: -100 + 3. Reading the clean mesh here adds no rebuild, so the next
  // count is still one higher.
  EXPECT_EQ(img.mesh().vertices[6].position.x, -97);
  // This forces a rebuild although no value has changed.
  outline.SetAllDirty();
  (void)img.mesh();
  EXPECT_EQ(img.rebuildCount(), built + 3);
}

// --- slanted image and invisible target ---------------------------------------------------------

TEST_F(UiMeshEffectsTest, SlantedImageRaisesItsFourthVertex) {
  auto& img = graphic<ImageVtexMove>();
  // Only the bottom-right vertex moves, from -50 up to -6.4; its texture coordinate stays the
  // same, so the picture is slanted with it.
  expectVertices(img.mesh(), {
                                 {{-100, -50}, {0, 0}, kWhite},
                                 {{-100, 50}, {0, 1}, kWhite},
                                 {{100, 50}, {1, 1}, kWhite},
                                 {{100, -50 + 43.6f}, {1, 0}, kWhite},
                             });
  img.offsetvalue = -10;
  // `offsetvalue` is a plain field, so the rebuild has to be requested. A negative value lowers
  // the corner: -50 - 10 = -60.
  img.setVerticesDirty();
  EXPECT_FLOAT_EQ(img.mesh().vertices[3].position.y, -60);
}

TEST_F(UiMeshEffectsTest, SlantedImageWithoutACornerIsLeftAlone) {
  auto& img = graphic<ImageVtexMove>();
  img.setType(engine::ui::Image::Type::Filled);
  // Nothing is filled, so the mesh has no fourth vertex, and the component must check the count
  // before it touches index 3.
  img.setFillAmount(0);
  EXPECT_LT(img.mesh().vertexCount(), 4u);
}

TEST_F(UiMeshEffectsTest, InvisibleTargetHasNoMesh) {
  auto& target = graphic<UIRayCast>();
  EXPECT_EQ(target.mesh().vertexCount(), 0u);
  target.setColor({1, 0, 0, 1});
  EXPECT_EQ(target.mesh().vertexCount(), 0u);
  // The target draws nothing yet still takes part in raycasts, which is its whole use.
  EXPECT_TRUE(target.raycastTarget);
}

}  // namespace
}  // namespace core_testing
