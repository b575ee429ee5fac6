// The loading scene's two steps between a song's arrival and "Game": parsing its chart and
// laying out its level. Both run inside one frame, so they should stay well under a frame.
// Input: the longest superhard built-in chart (by its last note) on a generated road.
#include "core/ConfigCenter.h"
#include "engine/core/Log.h"
#include "engine/spline/RoadSplineLoader.h"
#include "gameplay/JsonLoad.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/LevelRules.h"
#include "gameplay/LevelTuning.h"
#include "BenchContent.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

using bench_content::kGenerated;
using bench_content::readText;

struct Song {
  std::string id;
  std::string chart;  // the chart's text
  float clipSeconds = 0;
};

Song longestSuperhardChart() {
  const nlohmann::json manifest = nlohmann::json::parse(readText(kGenerated / "content_manifest.json"));
  const nlohmann::json* best = nullptr;
  for (const auto& song : manifest["songs"]) {
    if (song["level"] != "superhard" || song["remote"].get<bool>()) continue;
    if (!best || song["lastNoteMs"].get<double>() > (*best)["lastNoteMs"].get<double>()) best = &song;
  }
  if (!best) throw std::runtime_error("no superhard built-in song");
  return {(*best)["id"].get<std::string>(), readText(kGenerated / (*best)["builtIn"]["chart"].get<std::string>()),
          (*best)["durationMs"].get<float>() / 1000};
}

void ParseChart(benchmark::State& state) {
  engine::log::setLevel(engine::log::Level::Warn);  // no "has reve" lines in the timing
  const Song song = longestSuperhardChart();
  size_t notes = 0;
  for (auto _ : state) {
    auto list = JsonLoad::ParseENJsonToObj(song.chart);
    notes = list ? list->size() : 0;
    benchmark::DoNotOptimize(list);
  }
  state.SetLabel(song.id + ", " + std::to_string(notes) + " notes, " + std::to_string(song.chart.size()) + " bytes");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(notes));
}
BENCHMARK(ParseChart)->Unit(benchmark::kMicrosecond);

void GenerateLevel(benchmark::State& state) {
  engine::log::setLevel(engine::log::Level::Warn);
  const Song song = longestSuperhardChart();
  const auto chart = JsonLoad::ParseENJsonToObj(song.chart);
  const auto road = engine::loadRoadSpline(kGenerated / "Assets/_A/Road/road_coast.json");
  if (!chart || !road) {
    state.SkipWithError("chart or road missing");
    return;
  }
  const ConfigCenter config;
  SeededRandom random(20260101);
  // A superhard song later in the list: superHardRule, 4 to 7 moving blocks in lines.
  LevelSetup setup = LevelRules::InitLevel({9, false, "superhard"}, NanduEnum::Easy, LevelTuning::From(config), random);
  setup.posEndTime = song.clipSeconds * 1000;
  LevelGenerator generator(random);
  generator.InitData(setup);
  int bombs = 0;
  for (auto _ : state) {
    std::vector<Rhythm> list = *chart;  // the walk lays out its list in place
    const auto result = generator.CreatePos(list, road->spline);
    bombs = result ? result->bombs : 0;
    benchmark::DoNotOptimize(list);
  }
  state.SetLabel(song.id + " on " + road->name + ", " + std::to_string(chart->size()) + " notes, " +
                 std::to_string(bombs) + " bombs");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chart->size()));
}
BENCHMARK(GenerateLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
