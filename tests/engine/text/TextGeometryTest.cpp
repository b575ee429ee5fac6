/*
 * Checks how laid-out glyph quads turn into draw data, once as UI batches and once as a mesh, both
 * split by atlas page. The fixture fills a small atlas until a second page opens, then builds a
 * three-quad layout by hand, so no font is needed. Both tests read that layout and atlas and
 * compare counts, corners and textures with values worked out from the quads.
 */
#include "engine/text/TextGeometry.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine::text;

// Two glyphs on page 0 and one on page 1 of a two-page atlas.
class TextGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::uint8_t> ink(20 * 20, 255);
    while (atlas.pages().size() < 2) slots.push_back(*atlas.add(20, 20, ink, 20));
    // The loop above stops at the glyph that opened the second page, so the last slot is the one
    // on page 1.
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, slots.size() - 1}) {
      GlyphQuad q;
      q.min = {10.0f * static_cast<float>(i), 0};
      q.max = q.min + glm::vec2(8, 12);
      q.page = slots[i].page;
      q.uv = atlas.uv(slots[i]);
      q.color = {1, 2, 3, 4};
      layout.quads.push_back(q);
    }
  }

  GlyphAtlas atlas{64, 64};
  std::vector<AtlasSlot> slots;
  TextLayout layout;
};

TEST_F(TextGeometry, UiBatchesPerPageAtTheOrigin) {
  const auto batches = uiBatches(layout, atlas, {100, 200}, engine::render::Rect{0, 0, 50, 50});
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].vertices.size(), 8u);
  EXPECT_EQ(batches[0].indices.size(), 12u);
  EXPECT_EQ(batches[1].vertices.size(), 4u);
  EXPECT_EQ(batches[0].texture.id(), atlas.pages()[0]->id());
  EXPECT_EQ(batches[1].texture.id(), atlas.pages()[1]->id());
  // Vertex 0 is the quad's min corner and vertex 2 its max: (0, 0) and (8, 12), moved by the
  // origin (100, 200).
  EXPECT_EQ(batches[0].vertices[0].position, glm::vec2(100, 200));
  EXPECT_EQ(batches[0].vertices[2].position, glm::vec2(108, 212));
  EXPECT_EQ(batches[0].vertices[2].uv, glm::vec2(layout.quads[0].uv.xMax(), layout.quads[0].uv.yMax()));
  EXPECT_TRUE(batches[1].clip.has_value());
}

TEST_F(TextGeometry, MeshFacesMinusZWithOneSubmeshPerPage) {
  const engine::MeshData mesh = textMesh(layout, atlas, 0.5f, {-4, -6});
  EXPECT_EQ(mesh.validate(), "");
  ASSERT_EQ(mesh.submeshes.size(), 2u);
  EXPECT_EQ(mesh.submeshes[0].size(), 12u);
  EXPECT_EQ(mesh.submeshes[1].size(), 6u);
  // The offset is added before scaling: (0 - 4) * 0.5 = -2 and (0 - 6) * 0.5 = -3.
  EXPECT_EQ(mesh.positions[0], glm::vec3(-2, -3, 0));
  const auto& t = mesh.submeshes[0];
  const glm::vec3 face = glm::cross(mesh.positions[t[1]] - mesh.positions[t[0]], mesh.positions[t[2]] - mesh.positions[t[0]]);
  EXPECT_LT(face.z, 0.0f);  // front towards -z, like the quad primitive
  EXPECT_EQ(mesh.colors[0], (engine::Color32{1, 2, 3, 4}));
  EXPECT_NEAR(mesh.bounds.size().y, 6.0f, 1e-5f);
}

}  // namespace
