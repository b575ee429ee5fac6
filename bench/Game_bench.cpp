// The whole game, headless, with the autopilot: boot, hall, loading, then the real "Game" scene of
// the densest built-in chart on its built-in road, to the result screen. Reported: the whole
// run's speed (game seconds per wall second), the frame time p50/p99 over the chart's densest
// 10 s of song, and the process's peak RSS. One iteration is one whole run.
#include "core/GameContext.h"
#include "core/SavedPrefs.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "gameplay/JsonLoad.h"
#include "scenes/Scenes.h"
#include "scenes/game/AutopilotHook.h"
#include "BenchContent.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bench_content::kGenerated;
using bench_content::readText;
using Clock = std::chrono::steady_clock;

constexpr double kWindowMs = 10'000;

struct DensestSong {
  std::string id;
  double fromMs = 0;  // the densest 10 s of its chart start here
  int notes = 0;
};

DensestSong densestBuiltInSong() {
  const nlohmann::json manifest = nlohmann::json::parse(readText(kGenerated / "content_manifest.json"));
  DensestSong best;
  for (const auto& song : manifest["songs"]) {
    if (!song.contains("builtIn")) continue;
    const auto chart = JsonLoad::ParseENJsonToObj(readText(kGenerated / song["builtIn"]["chart"].get<std::string>()));
    if (!chart) continue;
    std::vector<float> times;
    for (const Rhythm& note : *chart) times.push_back(note.time);
    std::sort(times.begin(), times.end());
    for (size_t i = 0, j = 0; i < times.size(); ++i) {
      while (times[i] - times[j] >= kWindowMs) ++j;
      if (static_cast<int>(i - j + 1) > best.notes) {
        best = {song["id"].get<std::string>(), times[j], static_cast<int>(i - j + 1)};
      }
    }
  }
  if (best.id.empty()) throw std::runtime_error("no built-in chart");
  return best;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  return values[at];
}

// The song of the "Game" scene: its longest playing source.
engine::Ref<engine::AudioSource> findSong(engine::World& world) {
  engine::AudioSource* song = nullptr;
  for (engine::AudioSource* source : world.findAll<engine::AudioSource>()) {
    if (!source->clip() || !source->isPlaying()) continue;
    if (!song || source->clip()->lengthSeconds() > song->clip()->lengthSeconds()) song = source;
  }
  return song;
}

void BM_WholeGame(benchmark::State& state) {
  const DensestSong densest = densestBuiltInSong();
  engine::log::setLevel(engine::log::Level::Warn);
  for (auto _ : state) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("lanebeat-game-bench-" + std::to_string(std::random_device{}()));
    {
      // A returning player whose last win offered the densest song.
      engine::World world;
      world.setDataDir(dataDir);
      core::SavedPrefs& prefs = core::SavedPrefs::of(world);
      prefs.setBool("isNewPlayer", false);
      prefs.setEncString("old_win_id", densest.id);
    }
    std::vector<double> denseFrames;  // ms
    double gameSeconds = 0;
    double wallSeconds = 0;
    {
      engine::LaunchOptions options;
      options.headless = true;
      options.autoplay = true;
      options.dataDir = dataDir;
      std::optional<core::GameContext::Scope> context;
      engine::Application app(std::move(options));
      context.emplace(app.world());
      scenes::registerAll(app.world());
      scenes::game::installAutopilot(app);

      // Each frame is timed from one input stage to the next; the song look-up between them
      // is left out of the figure.
      engine::World& world = app.world();
      auto input = app.frameLoop().stages().input;
      engine::Ref<engine::AudioSource> song;
      std::string songScene;
      std::optional<Clock::time_point> frameStart;
      bool lastWasDense = false;
      app.frameLoop().stages().input = [&] {
        const Clock::time_point end = Clock::now();
        if (frameStart && lastWasDense) {
          denseFrames.push_back(std::chrono::duration<double, std::milli>(end - *frameStart).count());
        }
        if (world.activeSceneName() == "Game") {
          if (!song) song = findSong(world);
        } else {
          song.reset();
        }
        const double songMs = song ? song->time() * 1000 : -1;
        lastWasDense = songMs >= densest.fromMs && songMs < densest.fromMs + kWindowMs;
        frameStart = Clock::now();
        input();
      };
      const Clock::time_point start = Clock::now();
      if (app.run("Gameroot") != 0) state.SkipWithError("the run failed");
      wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      gameSeconds = static_cast<double>(world.time().frameCount()) * engine::Time::kFixedStep;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);

    state.counters["xRealTime"] = gameSeconds / wallSeconds;
    state.counters["frames"] = gameSeconds / engine::Time::kFixedStep;
    state.counters["denseFrames"] = static_cast<double>(denseFrames.size());
    state.counters["p50_ms"] = percentile(denseFrames, 0.50);
    state.counters["p99_ms"] = percentile(denseFrames, 0.99);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakRSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.SetLabel(densest.id);
}
BENCHMARK(BM_WholeGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
