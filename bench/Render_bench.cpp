// Building and sorting the draw list of a 300-object road scene on the null renderer.
#include "engine/render/NullRenderer.h"
#include "engine/render/Primitives.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <random>

namespace {

using namespace engine::render;

struct Scene {
  std::vector<std::shared_ptr<Mesh>> meshes;
  std::vector<std::shared_ptr<Material>> materials;
  FrameDescription frame;
};

// Blocks, buildings and coins along +z ahead of a camera behind the car, a quarter of them
// transparent, spread over eight materials. With `keptBounds` the items carry their world
// bounds, as the render stage hands them over; without, the draw list works them out.
Scene makeScene(int objects, bool keptBounds = false) {
  Scene scene;
  scene.meshes = {std::make_shared<Mesh>(engine::primitives::cube()),
                  std::make_shared<Mesh>(engine::primitives::sphere()),
                  std::make_shared<Mesh>(engine::primitives::cylinder())};
  for (int i = 0; i < 8; ++i)
    scene.materials.push_back(std::make_shared<Material>(i < 6 ? ShaderId::Lit : ShaderId::Transparent));
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-30, 30), z(-20, 600);
  for (int i = 0; i < objects; ++i) {
    DrawItem item;
    item.mesh = scene.meshes[static_cast<std::size_t>(i) % scene.meshes.size()];
    item.material = scene.materials[static_cast<std::size_t>(random()) % scene.materials.size()];
    item.model = glm::translate(glm::mat4(1.0f), glm::vec3(x(random), 0, z(random)));
    if (keptBounds) item.worldBounds = worldSphere(item.mesh->data().bounds, item.model);
    scene.frame.items.push_back(item);
  }
  CameraView camera;
  camera.position = {0, 4, -8};
  camera.farClip = 400;
  scene.frame.cameras.push_back(camera);
  return scene;
}

// Arguments: objects, and whether their items carry their world bounds.
void BM_NullRendererFrame(benchmark::State& state) {
  const Scene scene = makeScene(static_cast<int>(state.range(0)), state.range(1) != 0);
  NullRenderer renderer;
  FrameStats stats;
  for (auto _ : state) {
    renderer.render(scene.frame);
    stats = renderer.lastStats();
    benchmark::DoNotOptimize(stats);
  }
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["culled"] = stats.culled;
}
BENCHMARK(BM_NullRendererFrame)->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMicrosecond);

void BM_BuildPass(benchmark::State& state) {
  const Scene scene = makeScene(static_cast<int>(state.range(0)));
  std::size_t drawn = 0;
  for (auto _ : state) {
    const CameraPass pass = buildPass(scene.frame, scene.frame.cameras[0], {540, 960});
    drawn = pass.opaque.size() + pass.transparent.size();
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["drawCalls"] = static_cast<double>(drawn);
}
BENCHMARK(BM_BuildPass)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
