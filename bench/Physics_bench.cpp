// One physics step of a run: ~600 colliders along a 5 km road (blocks, bombs, obstacles),
// 20 of them moving (the car, sweeping blocks, hammers).
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace engine::physics;

// The entries moving[i] and base[i] belong to the same collider: makeRoad fills both in one pass,
// and they must stay in step.
struct Road {
  PhysicsWorld world;
  std::vector<ColliderId> moving;
  std::vector<glm::vec3> base;
};

Road makeRoad(int staticCount, int movingCount) {
  Road road;
  // The fixed seed repeats the same road from run to run, so timings can be compared.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> along(0.0f, 5000.0f);
  std::uniform_int_distribution<int> lane(-2, 2);
  for (int i = 0; i < staticCount; ++i) {
    BoxCollider c;
    c.pose.position = {2.0f * lane(rng), 0.5f, along(rng)};
    c.size = {1.5f, 1.5f, 1.5f};
    c.trigger = true;
    (void)road.world.add(c);
  }
  for (int i = 0; i < movingCount; ++i) {
    BoxCollider c;
    c.pose.position = {0.0f, 0.5f, along(rng)};
    c.size = {1.0f, 1.0f, 2.53f};
    c.trigger = true;
    c.kinematic = true;
    road.base.push_back(c.pose.position);
    road.moving.push_back(road.world.add(c));
  }
  return road;
}

void PhysicsStep(benchmark::State& state) {
  // The argument counts all colliders, so 600 means 580 still ones and 20 moving.
  Road road = makeRoad(static_cast<int>(state.range(0)) - 20, 20);
  // The first step over the freshly added colliders is kept out of the timing.
  road.world.step();
  int frame = 0;
  size_t events = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < road.moving.size(); ++i) {
      // Positions start from the base each frame, so no error builds up. The forward offset wraps
      // at 200, about every 250 frames, and i shifts the phase so the boxes do not sweep in
      // unison.
      glm::vec3 p = road.base[i];
      p.x = 4.0f * std::sin(0.05f * frame + static_cast<float>(i));
      p.z += std::fmod(0.8f * frame, 200.0f);  // 48 units/s at 60 frames a second
      road.world.setPosition(road.moving[i], p);
    }
    events += road.world.step().size();
  }
  benchmark::DoNotOptimize(events);
  state.counters["events/step"] = benchmark::Counter(static_cast<double>(events) / state.iterations());
}
BENCHMARK(PhysicsStep)->Arg(600)->Arg(2000);

}  // namespace
