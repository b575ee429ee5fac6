// Shadow and outline effects over a graphic's mesh.
#include "UiFixture.h"

#include "engine/ui/MeshEffects.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

// Checks that shadow and outline components put shifted, recoloured copies of a graphic's vertices
// ahead of the originals, so the copies draw underneath. The fixture's 200×100 image is centred,
// which places its first vertex at (-100, -50). Two tests read the mesh back through the graphic
// after changing the effect; the third runs the static shadow step on a bare vertex vector.
class MeshEffectsTest : public testing_support::UiFixture {
 protected:
  Image& img = image("Image", canvas, {0, 0}, {200, 100});
};

TEST_F(MeshEffectsTest, ShadowDrawsAMovedCopyUnderTheOriginal) {
  img.setColor({1, 1, 1, 0.5f});
  auto& shadow = img.object().addComponent<Shadow>();
  shadow.setEffectColor({0, 0, 0, 1});
  shadow.setEffectDistance({3, -4});
  const UiMesh& m = img.mesh();
  ASSERT_EQ(m.vertexCount(), 12u);  // the quad as six stream vertices, twice
  EXPECT_EQ(m.indexCount(), 12u);
  EXPECT_NEAR(m.vertices[0].position.x, -100 + 3, 1e-4f);
  EXPECT_NEAR(m.vertices[0].position.y, -50 - 4, 1e-4f);
  EXPECT_EQ(m.vertices[0].color, (Color32{0, 0, 0, 128}));  // graphic alpha scales the shadow
  EXPECT_NEAR(m.vertices[6].position.x, -100, 1e-4f);       // the original comes after
  EXPECT_EQ(m.vertices[6].color, (Color32{255, 255, 255, 128}));

  // Without the graphic's 0.5 alpha the copy keeps the effect colour's own alpha, 255 instead of
  // 128.
  shadow.setUseGraphicAlpha(false);
  EXPECT_EQ(img.mesh().vertices[0].color.a, 255);
  shadow.setEnabled(false);
  EXPECT_EQ(img.mesh().vertexCount(), 4u);
}

TEST_F(MeshEffectsTest, OutlineAddsFourShadows) {
  img.object().addComponent<Outline>().setEffectDistance({2, 2});
  const UiMesh& m = img.mesh();
  // Four copies and the original, six stream vertices each, make 30; the fourth copy starts at 18
  // and the original at 24.
  ASSERT_EQ(m.vertexCount(), 30u);
  EXPECT_NEAR(m.vertices[0].position.x, -100 + 2, 1e-4f);   // first shadow: right and up
  EXPECT_NEAR(m.vertices[18].position.y, -50 - 2, 1e-4f);  // fourth: left and down
  EXPECT_NEAR(m.vertices[18].position.x, -100 - 2, 1e-4f);
  EXPECT_NEAR(m.vertices[24].position.x, -100, 1e-4f);
}

TEST_F(MeshEffectsTest, ShadowStepOverARange) {
  std::vector<UiVertex> v(4);
  for (size_t i = 0; i < v.size(); ++i) v[i].position = glm::vec3(static_cast<float>(i), 0, 0);
  // The range 1 to 3 excludes its end, so two vertices are added to the four. Shifted ones stay in
  // slots 1 and 2, unshifted copies go to the end.
  Shadow::applyShadow(v, Color32{10, 20, 30, 255}, 1, 3, 5, 6, false);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0].position, glm::vec3(0, 0, 0));
  EXPECT_EQ(v[1].position, glm::vec3(6, 6, 0));
  EXPECT_EQ(v[2].position, glm::vec3(7, 6, 0));
  EXPECT_EQ(v[4].position, glm::vec3(1, 0, 0));
  EXPECT_EQ(v[5].position, glm::vec3(2, 0, 0));
  EXPECT_EQ(v[1].color, (Color32{10, 20, 30, 255}));
}

}  // namespace
}  // namespace engine::ui
