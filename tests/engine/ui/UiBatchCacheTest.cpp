// Kept UI batches: after any change the UI system's batches must equal what a fresh batcher
// builds from the same scene, and the kept ones are reused, patched or rebuilt as the change asks.
#include "UiFixture.h"

#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace engine::ui {
namespace {

using Reuse = UiBatcher::Reuse;

void expectSameBatches(const std::vector<render::UiBatch>& got, const std::vector<render::UiBatch>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t b = 0; b < got.size(); ++b) {
    EXPECT_EQ(got[b].indices, want[b].indices) << "batch " << b;
    EXPECT_TRUE(got[b].texture == want[b].texture) << "batch " << b;
    EXPECT_EQ(got[b].clip.has_value(), want[b].clip.has_value()) << "batch " << b;
    if (got[b].clip && want[b].clip) {
      EXPECT_EQ(*got[b].clip, *want[b].clip) << "batch " << b;
    }
    ASSERT_EQ(got[b].vertices.size(), want[b].vertices.size()) << "batch " << b;
    for (size_t v = 0; v < got[b].vertices.size(); ++v) {
      EXPECT_EQ(got[b].vertices[v].position, want[b].vertices[v].position) << "batch " << b << " vertex " << v;
      EXPECT_EQ(got[b].vertices[v].uv, want[b].vertices[v].uv) << "batch " << b << " vertex " << v;
      EXPECT_EQ(got[b].vertices[v].color, want[b].vertices[v].color) << "batch " << b << " vertex " << v;
    }
  }
}

class UiBatchCache : public testing_support::UiFixture {
 public:
  //   canvas
  //   ├── Panel (CanvasGroup, Image)
  //   │   ├── A (Image, filled)
  //   │   └── B (Image)
  //   └── Viewport (Image, Mask)
  //       └── Inside (Image)
  Image& panel = image("Panel", canvas, {0, 0}, {600, 600});
  CanvasGroup& group = panel.object().addComponent<CanvasGroup>();
  Image& a = image("A", panel.object(), {-100, 0}, {100, 100});
  Image& b = image("B", panel.object(), {100, 0}, {100, 100});
  // B glows: its emissive material's "_Glow" is its strength on screen.
  std::shared_ptr<render::Material> glow = std::make_shared<render::Material>(render::ShaderId::Emissive, "glow");
  Image& viewport = image("Viewport", canvas, {0, 500}, {400, 200});
  Mask& mask = viewport.object().addComponent<Mask>();
  Image& inside = image("Inside", viewport.object(), {0, 0}, {800, 100});

  Image& addImage(const std::string& name) { return image(name, canvas, {0, -500}, {50, 50}); }

 protected:
  // What a fresh batcher builds in the same render stage (a destroyed element still draws in
  // the frame of its destroy call).
  std::vector<render::UiBatch> want;
  UiBatchStats wantStats;

  void SetUp() override {
    a.setType(Image::Type::Filled);
    a.setFillMethod(Image::FillMethod::Horizontal);
    a.setFillAmount(0.5f);
    b.setMaterial(glow);
    loop.stages().render = [this] {
      batches.clear();
      stats = ui.render(batches);
      want.clear();
      wantStats = UiBatcher().build(world, want);
    };
    frame(2);
  }
};

struct Change {
  const char* name;
  std::function<void(UiBatchCache&)> apply;
  Reuse reuse;
};

class UiBatchCacheChanges : public UiBatchCache, public testing::WithParamInterface<Change> {};

TEST_P(UiBatchCacheChanges, GiveWhatAFreshBuildGives) {
  ASSERT_EQ(ui.batcher().lastReuse(), Reuse::Kept) << "an unchanged frame";
  GetParam().apply(*this);
  frame();
  EXPECT_EQ(ui.batcher().lastReuse(), GetParam().reuse);
  expectSameBatches(batches, want);
  EXPECT_EQ(stats.graphics, wantStats.graphics);
  EXPECT_EQ(stats.vertices, wantStats.vertices);
  frame(2);  // the end of the change's frame (a destroy taking effect) may rebuild once more
  EXPECT_EQ(ui.batcher().lastReuse(), Reuse::Kept) << "settled again";
  expectSameBatches(batches, want);
}

const Change kChanges[] = {
    {"Nothing", [](UiBatchCache&) {}, Reuse::Kept},
    {"FillAmount", [](UiBatchCache& t) { t.a.setFillAmount(0.8f); }, Reuse::Patched},
    {"Colour", [](UiBatchCache& t) { t.b.setColor(Color{1, 0, 0, 1}); }, Reuse::Patched},
    {"Tint", [](UiBatchCache& t) { t.b.setTint(Color{0.5f, 0.5f, 0.5f, 1}); }, Reuse::Patched},
    {"Glow", [](UiBatchCache& t) { t.glow->setFloat("_Glow", 0.4f); }, Reuse::Patched},
    {"MovedElement", [](UiBatchCache& t) { rectOf(t.b.object()).setAnchoredPosition({150, 40}); }, Reuse::Patched},
    {"MovedParentMovesItsChildren", [](UiBatchCache& t) { rectOf(t.panel.object()).setAnchoredPosition({0, -60}); },
     Reuse::Patched},
    {"MeshOfAnotherSize", [](UiBatchCache& t) { t.a.setFillMethod(Image::FillMethod::Radial360); }, Reuse::Rebuilt},
    {"GroupAlphaField", [](UiBatchCache& t) { t.group.alpha = 0.5f; }, Reuse::Rebuilt},
    {"Deactivated", [](UiBatchCache& t) { t.b.object().setActive(false); }, Reuse::Rebuilt},
    {"Disabled", [](UiBatchCache& t) { t.a.setEnabled(false); }, Reuse::Rebuilt},
    {"SiblingOrder", [](UiBatchCache& t) { t.b.object().setAsFirstSibling(); }, Reuse::Rebuilt},
    {"Added", [](UiBatchCache& t) { t.addImage("C"); }, Reuse::Rebuilt},
    {"Destroyed", [](UiBatchCache& t) { t.a.object().destroy(); }, Reuse::Rebuilt},
    {"MaskGraphicShown", [](UiBatchCache& t) { t.mask.showMaskGraphic = false; }, Reuse::Rebuilt},
    {"MovedClip", [](UiBatchCache& t) { rectOf(t.viewport.object()).setSizeDelta({300, 100}); }, Reuse::Rebuilt},
};

// The same changes with a second canvas drawn first, whose last batch the first batch of the
// fixture's canvas joins (same texture, no clip). A change under one canvas leaves the other's
// batches kept.
class UiBatchCacheBehindAnotherCanvas : public UiBatchCacheChanges {
 protected:
  SceneObject& backObject = makeCanvas();
  Canvas& back = *backObject.getComponent<Canvas>();
  Image& backImage = image("Backdrop", backObject, {0, 0}, {200, 200});

  void SetUp() override {
    back.setSortingOrder(-1);
    UiBatchCacheChanges::SetUp();
  }
};

TEST_P(UiBatchCacheBehindAnotherCanvas, GiveWhatAFreshBuildGivesAndKeepTheOtherCanvas) {
  ASSERT_EQ(ui.batcher().lastReuse(), Reuse::Kept) << "an unchanged frame";
  GetParam().apply(*this);
  frame();
  EXPECT_EQ(ui.batcher().lastReuse(), GetParam().reuse);
  EXPECT_EQ(ui.batcher().lastReuse(back), Reuse::Kept) << "nothing changed behind";
  expectSameBatches(batches, want);
  EXPECT_EQ(stats.canvases, 2);
  EXPECT_EQ(stats.batches, wantStats.batches);
  frame(2);
  EXPECT_EQ(ui.batcher().lastReuse(), Reuse::Kept) << "settled again";
  expectSameBatches(batches, want);
}

TEST_F(UiBatchCache, ACanvasFirstBatchJoinsTheLastOneOfTheCanvasDrawnBefore) {
  // Only the canvas drawn first: its one quad.
  SceneObject& backObject = makeCanvas();
  backObject.getComponent<Canvas>()->setSortingOrder(-1);
  image("Backdrop", backObject, {0, 0}, {200, 200});
  const size_t alone = batches.size();
  frame();
  ASSERT_EQ(batches.size(), alone) << "one batch more on its own, one less for the join";
  EXPECT_EQ(stats.batches, static_cast<int>(alone));
  const render::UiBatch& first = batches.front();
  ASSERT_GE(first.indices.size(), 12u);
  // The backdrop's quad, then the panel's, whose indices now count from the backdrop's 4 vertices.
  EXPECT_EQ(*std::max_element(first.indices.begin(), first.indices.begin() + 6), 3u);
  EXPECT_EQ(*std::min_element(first.indices.begin() + 6, first.indices.begin() + 12), 4u);
  EXPECT_LT(*std::max_element(first.indices.begin(), first.indices.end()), first.vertices.size());
  EXPECT_EQ(first.vertices.front().position, glm::vec2(220, 430)) << "the backdrop's lower-left corner";
}

TEST_F(UiBatchCache, AGlowingGraphicShowsAtItsGlowStrengthAndInFullAboveOne) {
  b.setColor(Color{1, 0, 0, 1});  // the only red: every other graphic is white
  const auto alphaOfB = [this] {
    for (const render::UiBatch& batch : batches) {
      for (const render::UiVertex& v : batch.vertices) {
        if (v.color.g == 0 && v.color.b == 0) return static_cast<int>(v.color.a);
      }
    }
    return -1;
  };
  frame();
  ASSERT_EQ(alphaOfB(), 255) << "no glow set: full strength";
  for (const auto& [strength, alpha] : {std::pair{0.5f, 128}, std::pair{0.0f, 0}, std::pair{1.1f, 255}}) {
    glow->setFloat("_Glow", strength);
    frame();
    EXPECT_NEAR(alphaOfB(), alpha, 1) << strength;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, UiBatchCacheChanges, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Table, UiBatchCacheBehindAnotherCanvas, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::ui
