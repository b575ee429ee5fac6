// The whole game, headless, with the autopilot: boot, hall, loading, then the real "Game" scene of
// the densest built-in chart on its built-in road, to the result screen. Reported: the whole
// run's speed (game seconds per wall second), the frame time p50/p99 over the chart's densest
// 10 s of song, and the process's peak RSS. One iteration is one whole run; "boot_ms" is the
// part of it before the first frame of the "Game" scene (boot, hall and loading).
//
// On a shared machine the wall clock counts the time other processes took the core; the same
// figures on the main thread's CPU clock ("cpu" counters) do not. Every heap allocation of the
// process is counted too (operator new is replaced below): "allocsPerFrame" is the mean over
// the dense frames, "allocFrames" how many of them allocated at all.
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
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::atomic<std::uint64_t> gAllocations{0};

}  // namespace

// Counting every allocation of the process; sized and aligned forms fall back to these. GCC
// cannot see that the replaced operator new pairs with free().
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using bench_content::kGenerated;
using bench_content::readText;
using Clock = std::chrono::steady_clock;

// The calling thread's CPU time in seconds.
double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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
    std::vector<double> denseFrames;     // ms
    std::vector<double> denseCpuFrames;  // ms of the main thread's CPU time
    std::uint64_t denseAllocations = 0;
    int allocatingFrames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double bootSeconds = 0;  // from the first frame to the first frame of the "Game" scene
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
      Clock::time_point start;
      double cpuStart = 0;
      std::uint64_t allocationsStart = 0;
      bool lastWasDense = false;
      denseFrames.reserve(1000);
      denseCpuFrames.reserve(1000);
      app.frameLoop().stages().input = [&] {
        const Clock::time_point end = Clock::now();
        const std::uint64_t allocations = gAllocations.load(std::memory_order_relaxed) - allocationsStart;
        if (frameStart && lastWasDense) {
          denseFrames.push_back(std::chrono::duration<double, std::milli>(end - *frameStart).count());
          denseCpuFrames.push_back((threadCpuSeconds() - cpuStart) * 1000);
          denseAllocations += allocations;
          allocatingFrames += allocations > 0 ? 1 : 0;
        }
        if (world.activeSceneName() == "Game") {
          if (bootSeconds == 0) bootSeconds = std::chrono::duration<double>(end - start).count();
          if (!song) song = findSong(world);
        } else {
          song.reset();
        }
        const double songMs = song ? song->time() * 1000 : -1;
        lastWasDense = songMs >= densest.fromMs && songMs < densest.fromMs + kWindowMs;
        allocationsStart = gAllocations.load(std::memory_order_relaxed);
        // The thread's CPU clock is a system call: read only around the frames it times.
        if (lastWasDense) cpuStart = threadCpuSeconds();
        frameStart = Clock::now();
        input();
      };
      start = Clock::now();
      const double cpuAtStart = threadCpuSeconds();
      if (app.run("Gameroot") != 0) state.SkipWithError("the run failed");
      wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      cpuSeconds = threadCpuSeconds() - cpuAtStart;
      gameSeconds = static_cast<double>(world.time().frameCount()) * engine::Time::kFixedStep;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);

    state.counters["xRealTime"] = gameSeconds / wallSeconds;
    state.counters["xRealTimeCpu"] = gameSeconds / cpuSeconds;
    state.counters["boot_ms"] = bootSeconds * 1000;
    state.counters["cpuP50_ms"] = percentile(denseCpuFrames, 0.50);
    state.counters["cpuP99_ms"] = percentile(denseCpuFrames, 0.99);
    state.counters["allocsPerFrame"] =
        denseFrames.empty() ? 0.0 : static_cast<double>(denseAllocations) / static_cast<double>(denseFrames.size());
    state.counters["allocFrames"] = allocatingFrames;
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
