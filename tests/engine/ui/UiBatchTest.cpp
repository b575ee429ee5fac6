// UI batches: screen-space vertices, merging by texture and clip, masks, alpha and sort order;
// and the mesh-modifier and raycaster hooks that effects and custom raycasters plug into.
#include "UiFixture.h"

#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Mask.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

// Checks the draw list UiSystem::render produces and two places where components can step in. The
// batch tests build images, call frame(), whose render stage clears and refills `batches` and sets
// `stats`, and then read both. The modifier test asks an image for its mesh directly instead. The
// raycaster test queries the event system first and then sends a real tap through scripted input.
class UiBatches : public testing_support::UiFixture {};

TEST_F(UiBatches, VerticesAreScreenPixelsAndNeighboursShareABatch) {
  image("A", canvas, {0, 0}, {200, 100});
  image("B", canvas, {400, 0}, {200, 100});
  frame();
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].vertices.size(), 8u);
  // Two canvas units make one pixel, so A is 100 by 50 pixels around the screen centre (270, 480)
  // and this corner is (220, 455).
  EXPECT_EQ(batches[0].vertices[0].position, glm::vec2(270 - 50, 480 - 25));  // A's bottom-left
  EXPECT_EQ(batches[0].indices[6], 4u);                                      // B's first index is rebased
  EXPECT_EQ(stats.graphics, 2);
}

TEST_F(UiBatches, TextureClipAlphaAndMaskGraphicSplitOrDropDraws) {
  auto texture = std::make_shared<render::Texture>(render::Texture::solid(4, 4, Color32{}));
  auto sprite = std::make_shared<render::Sprite>(render::Sprite::fromTexture(texture));
  image("Plain", canvas, {0, 0}, {100, 100});
  image("Textured", canvas, {0, 0}, {100, 100}).setSprite(sprite);
  Image& viewport = image("Viewport", canvas, {0, 0}, {400, 200});
  viewport.object().addComponent<Mask>().showMaskGraphic = false;
  image("Clipped", viewport.object(), {0, 0}, {800, 800});
  Image& faded = image("Faded", canvas, {0, 0}, {100, 100});
  faded.object().addComponent<CanvasGroup>().alpha = 0.5f;
  image("Gone", canvas, {0, 0}, {100, 100}).object().addComponent<CanvasGroup>().alpha = 0.0f;
  frame();
  ASSERT_EQ(batches.size(), 4u);  // plain | textured | clipped | faded (the mask graphic and Gone are not drawn)
  EXPECT_EQ(batches[1].texture.id(), texture->id());
  ASSERT_TRUE(batches[2].clip.has_value());
  // The clip is the viewport's own rectangle, not the child's: 400 by 200 units give 200 by 100
  // pixels with the lower corner at (170, 430).
  EXPECT_EQ(*batches[2].clip, (render::Rect{270 - 100, 480 - 50, 200, 100}));
  EXPECT_FALSE(batches[3].clip.has_value());
  // The group's 0.5 scales the vertex alpha: 0.5 * 255 = 127.5, rounded up to 128.
  EXPECT_EQ(batches[3].vertices[0].color.a, 128);
  EXPECT_EQ(stats.graphics, 4);
}

TEST_F(UiBatches, CanvasesDrawInSortingOrder) {
  SceneObject& top = makeCanvas();
  top.getComponent<Canvas>()->setSortingOrder(2);
  image("Top", top, {0, 0}, {10, 10}).setColor(Color{0, 0, 1, 1});
  // Base is created after Top yet must fill vertices 0 to 3, so creation order cannot decide the
  // result. Both canvases still share one batch, which puts Top at vertex 4.
  image("Base", canvas, {0, 0}, {10, 10}).setColor(Color{1, 0, 0, 1});
  frame();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].vertices[0].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(batches[0].vertices[4].color, (Color32{0, 0, 255, 255}));
}

// Lifts the fourth vertex, as a slanted-image effect does.
class LiftCorner : public Component, public MeshModifier {
 public:
  void modifyMesh(UiMesh& mesh) override {
    // The count is checked first because a mesh may hold fewer than four vertices, and index 3
    // would then be out of range.
    if (mesh.vertexCount() >= 4) mesh.vertices[3].position.y += 43.6f;
  }
};

TEST_F(UiBatches, MeshModifiersRunAfterTheBuildWhileEnabled) {
  Image& img = image("Slanted", canvas, {0, 0}, {200, 100});
  auto& lift = img.object().addComponent<LiftCorner>();
  EXPECT_NEAR(img.mesh().vertices[3].position.y, -50.0f + 43.6f, 1e-4f);
  lift.setEnabled(false);
  // Marking the vertices dirty makes the next mesh() build afresh; the corner returns to -50, half
  // of the height 100 below the centre, instead of -6.4.
  img.setVerticesDirty();
  EXPECT_NEAR(img.mesh().vertices[3].position.y, -50.0f, 1e-4f);
}

// Reports only the top-most graphic of its canvas.
class TopMostRaycaster : public GraphicRaycaster {
 public:
  int calls = 0;
  void raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override {
    ++calls;
    const size_t before = results.size();
    GraphicRaycaster::raycast(data, results);
    // Only this call's own additions are trimmed: entries before `before` stay. Keeping the first
    // new one relies on the base class listing the top-most graphic first.
    if (results.size() > before + 1) results.resize(before + 1);
  }
};

class Clicks : public Behaviour, public PointerClickHandler {
 public:
  int count = 0;
  void onPointerClick(PointerEventData&) override { ++count; }
};

TEST_F(UiBatches, APluggedInRaycasterReplacesTheDefaultOne) {
  // With the default raycaster still answering, Back would be reported too and the single-hit
  // check below would fail.
  canvas.getComponent<GraphicRaycaster>()->destroy();
  auto& custom = canvas.addComponent<TopMostRaycaster>();
  auto& back = image("Back", canvas, {0, 0}, {300, 300}).object().addComponent<Clicks>();
  auto& front = image("Front", canvas, {0, 0}, {100, 100}).object().addComponent<Clicks>();
  frame();
  std::vector<RaycastResult> hits;
  PointerEventData probe;
  probe.position = screen({0, 0});
  ui.events().raycastAll(probe, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object.get(), &front.object());
  tap({0, 0});
  EXPECT_EQ(front.count, 1);
  EXPECT_EQ(back.count, 0);
  EXPECT_GT(custom.calls, 0);
}

}  // namespace
}  // namespace engine::ui
