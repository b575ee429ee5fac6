// The run's logic through the densest second of the hardest built-in song, headless: the
// spawner, the chains, the blocks' miss checks and the pool, one car report per frame at 1/60 s.
// Reported per frame (the iteration is one second of 60 frames).
#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/GameContext.h"
#include "core/PlayerCenter.h"
#include "core/pool/ObjectPool.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/spline/RoadSplineLoader.h"
#include "gameplay/GameMain.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/JsonLoad.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/LevelRules.h"
#include "gameplay/LevelTuning.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/SplineExtension.h"
#include "scenes/game/BlockTemplates.h"
#include "scenes/game/CarTemplates.h"
#include "BenchContent.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using bench_content::kGenerated;
using bench_content::readText;

struct Level {
  std::string id;
  std::shared_ptr<std::vector<Rhythm>> notes;
  std::shared_ptr<const engine::RoadSpline> road;
  float zLast = 0;
  float startLen = 0;  // the densest second starts here (road distance of its first note)
  int densest = 0;     // notes in it
};

// The superhard built-in song with the most notes, laid out on the coast road.
Level hardestLevel() {
  const nlohmann::json manifest = nlohmann::json::parse(readText(kGenerated / "content_manifest.json"));
  Level level;
  size_t most = 0;
  std::string chartText;
  float clipSeconds = 0;
  for (const auto& song : manifest["songs"]) {
    if (song["level"] != "superhard" || song["remote"].get<bool>()) continue;
    std::string text = readText(kGenerated / song["builtIn"]["chart"].get<std::string>());
    const auto parsed = JsonLoad::ParseENJsonToObj(text);
    if (parsed && parsed->size() > most) {
      most = parsed->size();
      level.id = song["id"].get<std::string>();
      chartText = std::move(text);
      clipSeconds = song["durationMs"].get<float>() / 1000;
    }
  }
  auto chart = JsonLoad::ParseENJsonToObj(chartText);
  auto road = engine::loadRoadSpline(kGenerated / "Assets/_A/Road/road_coast.json");
  if (!chart || !road) throw std::runtime_error("no superhard chart or road");
  const ConfigCenter config;
  SeededRandom random(20260101);
  LevelSetup setup = LevelRules::InitLevel({9, false, "superhard"}, NanduEnum::Easy, LevelTuning::From(config), random);
  setup.posEndTime = clipSeconds * 1000;
  LevelGenerator generator(random);
  generator.InitData(setup);
  if (!generator.CreatePos(*chart, road->spline)) throw std::runtime_error("level does not lay out");
  level.notes = std::make_shared<std::vector<Rhythm>>(std::move(*chart));
  level.road = std::make_shared<const engine::RoadSpline>(std::move(*road));
  const auto& n = *level.notes;
  for (size_t i = 0, j = 0; i < n.size(); ++i) {
    if (!n[i].pos) break;
    level.zLast = n[i].pos->position.z;
    while (j < i && n[i].time - n[j].time > 1000) ++j;
    if (static_cast<int>(i - j + 1) > level.densest) {
      level.densest = static_cast<int>(i - j + 1);
      level.startLen = n[j].len;
    }
  }
  return level;
}

// One "Game" run's logic, set up with the car the spawn distance before the densest second.
struct Run {
  explicit Run(const Level& level) {
    engine::SceneObject& managers = world.createObject("Managers");
    auto& config = managers.addComponent<ConfigCenter>();
    managers.addComponent<PlayerCenter>();
    auto& music = managers.addComponent<MusicCenter>();
    managers.addComponent<Vantor::ObjectPool>();
    managers.addComponent<ScoreManager>();
    config.IsNewPlayer(false);
    config.spline_computer_level_use = level.road;
    config.level_end_len = static_cast<float>(level.road->spline.length());
    music.Zlast = level.zLast + 1;
    music.RhythmList(level.notes);
    scenes::game::registerBlockTemplates(world);
    scenes::game::registerCarTemplates(world);
    world.createObject("GameScriptNodeManager").addComponent<GameScriptNodeManager>();
    auto& main = world.createObject("GameMain").addComponent<GameMain>();
    main.blockParent = &world.createObject("blockParent");
    main.winChcek.clear();  // no finish in the middle of the road
    loop.runFrame(engine::Time::kFixedStep);
    // Everything before the second is already on the road.
    carLen = level.startLen - 60;
    const auto& n = *level.notes;
    while (main.IdxObj < static_cast<int>(n.size()) && n[main.IdxObj].pos &&
           n[main.IdxObj].len < carLen + config.DisPlayer - 50) {
      ++main.IdxObj;
    }
  }
  void frame() {
    carLen += 50.0f / 60.0f;
    const engine::SplineSample s = SplineExtension::EvaluateByDistance(
        ConfigCenter::Instance()->spline_computer_level_use->spline, carLen);
    EventCenter::Dispatch(EventEnum::ZChange, s.position.z);
    loop.runFrame(engine::Time::kFixedStep);
  }
  engine::World world;
  core::GameContext::Scope context{world};
  engine::FrameLoop loop{world};
  float carLen = 0;
};

void DensestSecond(benchmark::State& state) {
  engine::log::setLevel(engine::log::Level::Warn);
  const Level level = hardestLevel();
  for (auto _ : state) {
    state.PauseTiming();
    EventCenter::Clear();
    auto run = std::make_unique<Run>(level);
    for (int i = 0; i < 120; ++i) run->frame();  // the second's notes enter the spawn range
    state.ResumeTiming();
    for (int i = 0; i < 60; ++i) run->frame();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.SetLabel(level.id + ", " + std::to_string(level.notes->size()) + " notes, densest second " +
                 std::to_string(level.densest) + " notes; time per 60 frames");
  state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(DensestSecond)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
