// The render stage gathers the scene into one frame for the renderer.
#include "support/WorldFixture.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/render/DrawList.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Gives each test a world with a tagged camera at (0, 5, -10), one light, and a cube and material
// that several renderers can share. Tests add their objects, render, and inspect the last frame of
// the RenderSystem.
class Rendering : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    SceneObject& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 5, -10});
    camera = &cameraObject.addComponent<Camera>();
    world.createObject("Sun").addComponent<Light>();
    cube = std::make_shared<render::Mesh>(primitives::cube());
    material = std::make_shared<render::Material>(render::ShaderId::Lit);
  }
  // One burst of `count` particles at the start, nothing after.
  static ParticleSettings burst(int count) {
    // With no steady emission and no looping, the particle count is exact, so tests can expect 4
    // vertices and 6 indices per particle of the burst.
    ParticleSettings s;
    s.looping = false;
    s.emissionRate = 0;
    s.bursts = {{0, count}};
    return s;
  }
  // The frame's items after one frame of the World, particles included.
  const std::vector<render::DrawItem>& renderedItems() {
    // The world steps before the render, so particles emitted in this frame are among the items.
    // The returned reference points into the RenderSystem's last frame; read it before rendering
    // again.
    frame();
    RenderSystem::of(world).renderFrame();
    return RenderSystem::of(world).lastFrame().items;
  }

  Camera* camera = nullptr;
  std::shared_ptr<render::Mesh> cube;
  std::shared_ptr<render::Material> material;
};

TEST_F(Rendering, GathersEveryActiveMeshOnceAndSkipsHiddenOnes) {
  for (int i = 0; i < 3; ++i) {
    SceneObject& block = world.createObject("block");
    block.transform().setPosition({0, 0, 10.0f * static_cast<float>(i)});
    block.addComponent<MeshRenderer>(cube, material);
    // The third block is inactive, so three renderers give two items.
    if (i == 2) block.setActive(false);
  }
  // Rendered without stepping the world first: gathering meshes does not depend on a world frame.
  RenderSystem::of(world).renderFrame();
  const render::FrameStats& stats = RenderSystem::of(world).lastStats();
  const render::FrameDescription& frame = RenderSystem::of(world).lastFrame();
  EXPECT_EQ(frame.cameras.size(), 1u);
  EXPECT_TRUE(frame.light.enabled);
  EXPECT_EQ(frame.items.size(), 2u);
  EXPECT_EQ(stats.cameras, 1);
  EXPECT_EQ(Camera::main(world), camera);
}

// A mesh renderer's world bounds are kept between frames; whatever changed, the item's bounds
// are the ones worked out afresh from its matrix and mesh.
TEST_F(Rendering, KeptWorldBoundsFollowEveryChangeOfTheMatrixOrTheMesh) {
  // Moves the points before scaling them, so a point at x = 0.5 with scale 2 ends at (0.5 + 2) * 2
  // = 5. With bounds centred on the pivot, a turn would leave the centre where it was, and stale
  // bounds would go unnoticed.
  const auto shifted = [](MeshData data, float scale) {
    for (glm::vec3& p : data.positions) p = (p + glm::vec3(2, 0, 0)) * scale;  // bounds off the pivot
    // The positions were edited directly, so the bounds must be measured again before the data
    // goes into a mesh.
    data.recalculateBounds();
    return data;
  };
  SceneObject& road = world.createObject("road");
  SceneObject& other = world.createObject("other");
  other.transform().setPosition({5, 1, 0});
  SceneObject& block = world.createObject("block");
  block.setParent(&road);
  block.transform().setPosition({0, 0, 10});
  auto& renderer = block.addComponent<MeshRenderer>(std::make_shared<render::Mesh>(shifted(primitives::cube(), 1)),
                                                    material);
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes add up: each starts from the state the one before left, and "meshEdited" edits the
  // sphere that "meshReplaced" put in. Their order is therefore part of the test.
  const Change changes[] = {
      {"nothing", [] {}},
      {"moved", [&] { block.transform().setPosition({1, 0, 12}); }},
      {"turned", [&] { block.transform().setLocalEulerAngles({0, 90, 0}); }},
      {"scaled", [&] { block.transform().setLocalScale({3, 1, 1}); }},
      {"parentMoved", [&] { road.transform().setPosition({0, 0, 5}); }},
      {"reparented", [&] { block.setParent(&other, false); }},
      // A new mesh of the same revision as the old one: only its id tells them apart.
      {"meshReplaced", [&] { renderer.mesh = std::make_shared<render::Mesh>(shifted(primitives::sphere(), 1)); }},
      {"meshEdited", [&] { renderer.mesh->setData(shifted(primitives::sphere(), 2)); }},
  };
  for (const Change& change : changes) {
    change.apply();
    // Rendering after each change leaves kept bounds behind for the next change to make out of
    // date.
    RenderSystem::of(world).renderFrame();
    const auto& items = RenderSystem::of(world).lastFrame().items;
    ASSERT_EQ(items.size(), 1u) << change.name;
    ASSERT_TRUE(items[0].worldBounds) << change.name;
    EXPECT_EQ(items[0].model, block.transform().localToWorld()) << change.name;
    const render::Sphere fresh = render::worldSphere(renderer.mesh->data().bounds, items[0].model);
    // Compared exactly, without a tolerance: kept bounds must equal the result of the same
    // calculation on the current matrix and mesh.
    EXPECT_EQ(items[0].worldBounds->center, fresh.center) << change.name;
    EXPECT_EQ(items[0].worldBounds->radius, fresh.radius) << change.name;
  }
}

// Visibility outlasts the drawing by one world frame. Drawn in frame 2, the renderer still counts
// as visible in frame 3 and no longer in frame 4.
TEST_F(Rendering, ARendererIsVisibleOnlyWhileACameraDrawsIt) {
  SceneObject& block = world.createObject("block");
  block.transform().setPosition({0, 0, 10});
  MeshRenderer& renderer = block.addComponent<MeshRenderer>(cube, material);
  RenderSystem& render = RenderSystem::of(world);
  // The world frame comes first, so the drawing belongs to the frame in which visibility is then
  // asked.
  const auto frameWithRender = [&] {
    frame();
    render.renderFrame();
  };
  frame();
  EXPECT_FALSE(renderer.isVisible()) << "never drawn";
  frameWithRender();
  EXPECT_TRUE(renderer.isVisible()) << "drawn this frame";
  frame();
  EXPECT_TRUE(renderer.isVisible()) << "drawn the frame before";
  frame();
  EXPECT_FALSE(renderer.isVisible()) << "no frame drawn since";

  // Each entry hides the block when called with true and undoes exactly that with false, so the
  // next entry starts from a visible block and tests one cause alone.
  const std::vector<std::pair<const char*, std::function<void(bool)>>> hidings = {
      {"behind the camera", [&](bool on) { block.transform().setPosition({0, 0, on ? -40.0f : 10.0f}); }},
      {"on a layer the camera leaves out",
       [&](bool on) {
         // The mask holds one bit per layer: ~(1u << 5) clears layer 5 and keeps the others. Both
         // layer and mask are put back afterwards.
         block.setLayer(on ? 5 : 0);
         camera->settings.cullingMask = on ? ~(1u << 5) : ~0u;
       }},
      {"disabled", [&](bool on) { renderer.setEnabled(!on); }},
      {"inactive", [&](bool on) { block.setActive(!on); }},
  };
  for (const auto& [name, hide] : hidings) {
    hide(true);
    // One rendered frame is enough to end visibility here. The renderer was drawn the frame
    // before, but a newer render has left it out, which counts for more than the one-frame grace
    // above.
    frameWithRender();
    EXPECT_FALSE(renderer.isVisible()) << name;
    hide(false);
    frameWithRender();
    EXPECT_TRUE(renderer.isVisible()) << name << ", then shown again";
  }
}

TEST_F(Rendering, EditingOneRenderersMaterialLeavesTheSharedOneAlone) {
  auto& a = world.createObject("a").addComponent<MeshRenderer>(cube, material);
  auto& b = world.createObject("b").addComponent<MeshRenderer>(cube, material);
  // Asking for material() gives this renderer a material of its own, while sharedMaterial() of the
  // other still returns the common one.
  a.material().setColor(Color{1, 0, 0, 1});
  EXPECT_EQ(b.sharedMaterial(), material);
  EXPECT_EQ(material->color().r, 1.0f);
  // Green tells the two apart: red is 1 in both, but green stays 1 in the shared material and
  // drops to 0 in the edited one.
  EXPECT_EQ(material->color().g, 1.0f);
  EXPECT_EQ(a.material().color().g, 0.0f);
}

TEST_F(Rendering, CameraConvertsBetweenWorldAndScreen) {
  // Lowered from the fixture's y = 5 to 0, so the world origin lies straight ahead.
  camera->transform().setPosition({0, 0, -10});
  // A point straight ahead lands mid-screen, at half the width and half the height, and z is its
  // distance from the camera: 0 - (-10) = 10. The ray through that same pixel must point back
  // along +z.
  const glm::vec3 screen = camera->worldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(screen.x, 270.0f, 0.01f);
  EXPECT_NEAR(screen.y, 480.0f, 0.01f);
  EXPECT_NEAR(screen.z, 10.0f, 0.01f);
  const render::Ray ray = camera->screenPointToRay({270, 480, 0});
  EXPECT_TRUE(glm::all(glm::epsilonEqual(ray.direction, glm::vec3(0, 0, 1), 1e-4f)));
}

TEST_F(Rendering, ParticlesBecomeOneBillboardMesh) {
  world.createObject("fx").addComponent<ParticleSystem>(burst(5));
  const auto& items = renderedItems();
  ASSERT_EQ(items.size(), 1u);
  // Each particle is a quad of 4 vertices, so 5 particles give 20.
  EXPECT_EQ(items[0].mesh->data().vertexCount(), 20u);
}

// Systems on the same layer share one mesh, and different layers never mix. One system of 3
// particles on the default layer gives 12 vertices; two such systems on layer 9 give 24 together.
TEST_F(Rendering, ParticlesKeepTheLayerOfTheirSystemSoLayerCamerasDrawOnlyTheirs) {
  const ParticleSettings s = burst(3);
  world.createObject("onMain").addComponent<ParticleSystem>(s);
  SceneObject& inView = world.createObject("inView");
  inView.setLayer(9);
  inView.addComponent<ParticleSystem>(s);
  SceneObject& alsoInView = world.createObject("alsoInView");
  alsoInView.setLayer(9);
  alsoInView.addComponent<ParticleSystem>(s);
  const auto& items = renderedItems();
  ASSERT_EQ(items.size(), 2u) << "one mesh per layer";
  for (const auto& item : items) {
    EXPECT_EQ(item.mesh->data().vertexCount(), item.layer == 9 ? 24u : 12u) << "layer " << item.layer;
  }
}

// Indices count from the start of the shared mesh, not from the start of each system. The second
// system's first quad is quad 2 with base 8, so it must read 8, 9, 10, 8, 10, 11; starting again
// at 0 would draw the first system's quads twice.
TEST_F(Rendering, ParticleSystemsSharingALayerEachIndexTheirOwnQuads) {
  world.createObject("first").addComponent<ParticleSystem>(burst(2));
  world.createObject("second").addComponent<ParticleSystem>(burst(3));
  const auto& items = renderedItems();
  ASSERT_EQ(items.size(), 1u);
  const render::Mesh& mesh = *items[0].mesh;
  EXPECT_TRUE(mesh.valid()) << mesh.fault();
  ASSERT_EQ(mesh.data().submeshes.size(), 1u);
  const std::vector<std::uint32_t>& indices = mesh.data().submeshes[0];
  ASSERT_EQ(indices.size(), 5u * 6u);
  for (std::uint32_t quad = 0; quad < 5; ++quad) {
    const std::uint32_t base = 4 * quad;
    EXPECT_EQ(std::vector(indices.begin() + 6 * quad, indices.begin() + 6 * quad + 6),
              (std::vector<std::uint32_t>{base, base + 1, base + 2, base, base + 2, base + 3}))
        << "quad " << quad;
  }
}

// A layer's buffers are reused from frame to frame; when it draws fewer quads than before, the
// mesh holds this frame's quads and nothing of the last frame's.
TEST_F(Rendering, ParticleMeshHoldsOnlyThisFramesQuadsAsSystemsComeAndGo) {
  auto& five = world.createObject("five").addComponent<ParticleSystem>(burst(5));
  auto& three = world.createObject("three").addComponent<ParticleSystem>(burst(3));
  struct Step {
    const char* name;
    bool fiveOn, threeOn;
    std::size_t quads;
  };
  // Steps run in one world, so each meets the buffers the previous one filled. Going from 8 quads
  // to 5 would expose leftovers, and going from none back to 5 checks that an emptied layer can
  // fill again.
  const Step steps[] = {
      {"both", true, true, 8}, {"threeOff", true, false, 5}, {"bothAgain", true, true, 8},
      {"fiveOff", false, true, 3}, {"none", false, false, 0}, {"fiveBack", true, false, 5},
  };
  for (const Step& step : steps) {
    five.setEnabled(step.fiveOn);
    three.setEnabled(step.threeOn);
    const auto& items = renderedItems();
    // A layer without quads yields no item at all, rather than an item with an empty mesh.
    if (step.quads == 0) {
      EXPECT_TRUE(items.empty()) << step.name;
      continue;
    }
    ASSERT_EQ(items.size(), 1u) << step.name;
    const render::Mesh& mesh = *items[0].mesh;
    EXPECT_TRUE(mesh.valid()) << step.name << ": " << mesh.fault();
    // The per-vertex arrays must shrink together with the positions: 5 quads mean 20 vertices, 20
    // uvs, 20 colors and 30 indices.
    EXPECT_EQ(mesh.data().vertexCount(), 4 * step.quads) << step.name;
    EXPECT_EQ(mesh.data().uvs.size(), 4 * step.quads) << step.name;
    EXPECT_EQ(mesh.data().colors.size(), 4 * step.quads) << step.name;
    ASSERT_EQ(mesh.data().submeshes.size(), 1u) << step.name;
    EXPECT_EQ(mesh.data().submeshes[0].size(), 6 * step.quads) << step.name;
  }
}

// The particle mesh's bounds are grown while its quads are written; they must be what a pass
// over its vertices gives, for systems sharing a layer and frame after frame as they move.
TEST_F(Rendering, ParticleBoundsAreThoseOfTheirVertices) {
  // Speed and a wide cone make the particles drift apart, so the right bounds differ from frame to
  // frame.
  ParticleSettings spread = burst(4);
  spread.startSpeed = 3.0f;
  spread.coneAngle = 60.0f;
  world.createObject("near").addComponent<ParticleSystem>(spread);
  world.createObject("far").transform().setPosition({20, -3, 40});
  world.findObject("far")->addComponent<ParticleSystem>(spread);
  for (int step = 0; step < 3; ++step) {
    const auto& items = renderedItems();
    ASSERT_EQ(items.size(), 1u);
    // Measured on a copy, so the bounds kept in the drawn mesh stay as they were for the
    // comparison.
    MeshData measured = items[0].mesh->data();
    measured.recalculateBounds();
    const Bounds& kept = items[0].mesh->data().bounds;
    EXPECT_EQ(kept.center, measured.bounds.center) << "frame " << step;
    EXPECT_EQ(kept.extents, measured.bounds.extents) << "frame " << step;
    // Extents are half sizes. The systems stand 20 apart in x, so bounds that hold both reach past
    // 10, while bounds of one alone would be far smaller.
    EXPECT_GT(kept.extents.x, 10.0f) << "both systems are inside";
  }
}

// At 32 pixels per unit, 64 by 32 pixels become 2 by 1 units. Pivot (0, 0) puts the lower left
// corner on the object's origin, so x runs from 0 to 2 and y ends at 1.
TEST_F(Rendering, SpriteIsAQuadSizedByPixelsPerUnitAroundItsPivot) {
  auto texture = std::make_shared<render::Texture>(render::Texture::solid(64, 32, Color32{255, 0, 0, 255}));
  render::Sprite sprite = render::Sprite::fromTexture(texture, "badge");
  sprite.pixelsPerUnit = 32;
  sprite.pivot = {0, 0};
  auto& renderer = world.createObject("badge").addComponent<SpriteRenderer>(sprite);
  RenderSystem::of(world).renderFrame();
  ASSERT_EQ(RenderSystem::of(world).lastFrame().items.size(), 1u);
  const Bounds bounds = renderer.mesh()->data().bounds;
  EXPECT_NEAR(bounds.min().x, 0.0f, 1e-5f);
  EXPECT_NEAR(bounds.max().x, 2.0f, 1e-5f);
  EXPECT_NEAR(bounds.max().y, 1.0f, 1e-5f);
  // Taking the sprite away leaves the component in place but removes its item from the next frame.
  renderer.setSprite(std::nullopt);
  RenderSystem::of(world).renderFrame();
  EXPECT_TRUE(RenderSystem::of(world).lastFrame().items.empty());
}

TEST_F(Rendering, TextMeshIsCentredOnItsObjectAndFollowsItsText) {
  std::shared_ptr<text::Font> font = text::Font::loadDefault();
  // The test needs the installed font; stopping here gives a clear message instead of failures
  // about missing glyphs further on.
  ASSERT_TRUE(font) << "the CJK font package is installed by tools/setup-deps.sh";
  auto& label = world.createObject("score").addComponent<TextMesh>();
  label.setFont(font);
  text::TextSettings settings;
  settings.fontSize = 40;
  settings.alignment = text::TextAnchor::MiddleCenter;
  settings.extents = {400, 100};
  label.setSettings(settings);
  label.setText("+100 完美");
  RenderSystem::of(world).renderFrame();
  ASSERT_FALSE(RenderSystem::of(world).lastFrame().items.empty());
  const Bounds bounds = label.mesh()->data().bounds;
  // The tolerance leaves room for the shapes of the glyphs, whose outlines need not be symmetric
  // around the anchor.
  EXPECT_NEAR(bounds.center.x, 0.0f, 0.2f);
  EXPECT_NEAR(bounds.center.y, 0.0f, 0.2f);
  EXPECT_LT(bounds.size().x, 4.0f);
  // Empty text must drop the item, not keep drawing the mesh of the previous text.
  label.setText("");
  RenderSystem::of(world).renderFrame();
  EXPECT_TRUE(RenderSystem::of(world).lastFrame().items.empty());
}

}  // namespace
}  // namespace engine
