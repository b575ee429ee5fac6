// The track's share of the first "Game" frame on the longest built-in road: the road mesh
// bent along it (50 pieces), the tunnels and the first twelve building steps, headless.
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/GameContext.h"
#include "core/PlayerCenter.h"
#include "core/pool/ObjectPool.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/spline/RoadSplineLoader.h"
#include "engine/spline/SplineMeshBuilder.h"
#include "scenes/game/TrackMeshes.h"
#include "scenes/game/TrackTemplates.h"
#include "BenchContent.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// Throws when the road cannot be loaded, so a benchmark stops instead of timing an empty track.
std::shared_ptr<const engine::RoadSpline> coastRoad() {
  auto road = engine::loadRoadSpline(bench_content::kGenerated / "Assets/_A/Road/road_coast.json");
  if (!road) throw std::runtime_error("no coast road");
  return std::make_shared<const engine::RoadSpline>(std::move(*road));
}

// A level of about two minutes: the mesh runs to 7,200 of the road.
constexpr float kLevelEnd = 6000;

void RoadMesh(benchmark::State& state) {
  const auto road = coastRoad();
  engine::SplineMeshBuilder builder;
  // The clip end is a fraction of the road's length: on a road 14,400 long, (6000 + 1200) / 14,400
  // gives 0.5.
  builder.setClip({0.0, (kLevelEnd + 1200) / road->spline.length()});
  engine::SplineMeshChannel channel;
  // The same rotation, 2.2 and -0.2 are given to the piece and to the channel below, so change
  // both together.
  channel.piece = std::make_shared<const engine::MeshData>(scenes::game::roadPiece({-90, 0, 180}, 2.2f, -0.2f));
  channel.rotation = {-90, 0, 180};
  channel.scale = glm::vec3(2.2f);
  channel.offset = {0, -0.2f};
  channel.count = 50;
  builder.addChannel(channel);
  // Keeps the compiler from dropping the build, whose result is not used.
  for (auto _ : state) benchmark::DoNotOptimize(builder.build(road->spline));
}
BENCHMARK(RoadMesh)->Unit(benchmark::kMillisecond);

void TrackFirstFrame(benchmark::State& state) {
  engine::log::setLevel(engine::log::Level::Warn);
  const auto road = coastRoad();
  for (auto _ : state) {
    // World creation and scene setup stay out of the measurement; only the single runFrame below
    // is timed.
    state.PauseTiming();
    EventCenter::Clear();
    auto world = std::make_unique<engine::World>();
    {
      // The scope and the loop refer to the World, so this block ends their lives before
      // world.reset() destroys it.
      core::GameContext::Scope context(*world);
      engine::FrameLoop loop(*world);
      engine::SceneObject& managers = world->createObject("Managers");
      auto& config = managers.addComponent<ConfigCenter>();
      managers.addComponent<PlayerCenter>();
      managers.addComponent<Vantor::ObjectPool>();
      config.spline_computer_level_use = road;
      config.level_end_len = kLevelEnd;
      world->createObject("Main Camera");
      scenes::game::addTrack(*world, world->createObject("Role"));
      state.ResumeTiming();
      loop.runFrame(engine::Time::kFixedStep);
      state.PauseTiming();
    }
    // Teardown is paused too. The timer runs again at the end because the next pass starts by
    // pausing it.
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(TrackFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
