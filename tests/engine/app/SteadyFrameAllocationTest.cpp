// A small scene that stands still (meshes, particles, a canvas with images and a text, a song
// streaming), run through the whole headless application: once warmed up, a frame allocates
// nothing. The count comes from the sanitizer's allocation hooks, so the test runs in the
// sanitizer build and is skipped elsewhere.
#include "../audio/AudioTestSignals.h"
#include "support/TempDir.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hook interface (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#define LANEBEAT_COUNTS_ALLOCATIONS 1
#endif

namespace engine {
namespace {

#ifdef LANEBEAT_COUNTS_ALLOCATIONS
std::atomic<bool> gCounting{false};
std::atomic<std::uint64_t> gAllocations{0};

void onMalloc(const volatile void*, std::size_t) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
}
void onFree(const volatile void*) {}

// The hooks stay for the process; they count only while armed.
bool installHooks() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
  return installed;
}
#endif

void buildStillScene(World& world, AudioClipPtr song) {
  SceneObject& cameraObject = world.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0, 5, -10});
  cameraObject.addComponent<Camera>();
  world.createObject("Sun").addComponent<Light>();

  const auto cube = std::make_shared<render::Mesh>(primitives::cube());
  const auto lit = std::make_shared<render::Material>(render::ShaderId::Lit);
  const auto glass = std::make_shared<render::Material>(render::ShaderId::Transparent);
  for (int i = 0; i < 12; ++i) {
    SceneObject& block = world.createObject("block");
    block.transform().setPosition({static_cast<float>(i % 3) - 1.0f, 0, 4.0f * static_cast<float>(i)});
    block.addComponent<MeshRenderer>(cube, i % 4 == 0 ? glass : lit);
  }
  ParticleSettings sparks;
  sparks.emissionRate = 30;
  sparks.maxParticles = 40;
  world.createObject("sparks").addComponent<ParticleSystem>(sparks);

  SceneObject& canvas = ui::createCanvas(world);
  canvas.addComponent<ui::GraphicRaycaster>();
  for (int i = 0; i < 8; ++i) {
    SceneObject& tile = ui::createElement(world, "tile", canvas);
    ui::rectOf(tile).setAnchoredPosition({40.0f * static_cast<float>(i), 0});
    tile.addComponent<ui::Image>().setColor(Color{0.2f, 0.4f, 0.8f, 1.0f});
  }
  ui::createElement(world, "label", canvas).addComponent<ui::Text>().setText("Lanebeat 123");

  auto& music = world.createObject("music").addComponent<AudioSource>();
  music.setClip(std::move(song));
  music.setLoop(true);
  music.play();
}

TEST(SteadyFrame, AStillSceneAllocatesNothingPerFrameOnceWarm) {
#ifndef LANEBEAT_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted through the sanitizer's hooks";
#else
  ASSERT_TRUE(installHooks());
  const auto bytes = audio_test::fixture("sweep-stereo-44k.mp3");
  ASSERT_FALSE(bytes.empty());
  AudioClipPtr song = streamMp3(bytes, "sweep").clip;
  ASSERT_TRUE(song && song->streamed());

  testing_support::TempDir dir;
  LaunchOptions options;
  options.headless = true;
  options.dataDir = dir.path();
  constexpr std::uint64_t kWarmFrames = 90;  // meshes, atlas, particle pool and audio ring filled
  constexpr std::uint64_t kCountedFrames = 120;
  options.frames = kWarmFrames + kCountedFrames;
  Application app(std::move(options));
  app.world().registerScene("Still", [song](World& world, Scene&) { buildStillScene(world, song); });

  // Counted from the input stage of the first counted frame to that of the last frame, so the
  // frames in between are inside whole and the run's own ending is not.
  auto input = app.frameLoop().stages().input;
  std::uint64_t frame = 0;
  app.frameLoop().stages().input = [&] {
    ++frame;
    gCounting = frame > kWarmFrames && frame < kWarmFrames + kCountedFrames;
    input();
  };
  gAllocations = 0;
  ASSERT_EQ(app.run("Still"), 0);
  gCounting = false;
  EXPECT_EQ(frame, kWarmFrames + kCountedFrames);
  EXPECT_EQ(gAllocations.load(), 0u) << "allocations over " << kCountedFrames - 1 << " steady frames";
#endif
}

}  // namespace
}  // namespace engine
