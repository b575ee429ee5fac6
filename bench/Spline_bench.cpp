// Distance -> road point on a 5 km level road, the conversion every placement and every
// frame of the car goes through.
#include "engine/spline/Spline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

engine::Spline fiveKilometres() {
  std::vector<engine::SplinePoint> points;
  for (int i = 0; i <= 100; ++i) {
    engine::SplinePoint p;
    // Points lie 50 apart in z, from 0 to 5000; the sway in x and y makes the curve itself
    // somewhat longer.
    p.position = {15.0f * std::sin(i * 0.4f), 3.0f * std::sin(i * 0.15f), 50.0f * i};
    points.push_back(p);
  }
  return engine::Spline(points, engine::SplineType::CatmullRom, false, 10);
}

void EvaluateByDistance(benchmark::State& state) {
  const engine::Spline road = fiveKilometres();
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> distance(0.0, road.length());
  std::vector<double> queries(1024);
  // Queries are drawn ahead, so random number generation is not timed.
  for (double& q : queries) q = distance(rng);
  size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index only because the query count is a power of two: 1024 & 1023 is 0
    // again. Change the count and the mask together.
    benchmark::DoNotOptimize(road.evaluateByDistance(queries[i++ & 1023]));
  }
}
BENCHMARK(EvaluateByDistance);

void Project(benchmark::State& state) {
  const engine::Spline road = fiveKilometres();
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> percent(0.0, 1.0);
  std::vector<glm::vec3> queries(256);
  // Each query sits 2 units off a road point in x, so the projection starts from a place beside
  // the curve.
  for (glm::vec3& q : queries) q = road.evaluate(percent(rng)).position + glm::vec3(2, 0, 0);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(road.project(queries[i++ & 255]));
  }
}
BENCHMARK(Project);

void Rebuild(benchmark::State& state) {
  engine::Spline road = fiveKilometres();
  for (auto _ : state) {
    road.setSampleRate(10);
    // The length is read inside the loop, so any work put off until then would be timed too.
    benchmark::DoNotOptimize(road.length());
  }
}
BENCHMARK(Rebuild);

}  // namespace
