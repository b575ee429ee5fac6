// The run's pool traffic once its pools are warm: 600 blocks, bombs and coins under four names,
// each taken out, activated and put back. Every operation should stay a map lookup plus a push
// or pop, with nothing made or destroyed.
#include "core/GameContext.h"
#include "core/pool/ObjectPool.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 600;
const std::array<std::string, 4> kNames = {"light(Clone)", "heavy(Clone)", "bang(Clone)", "point1(Clone)"};

void BM_ObjectPoolTakeAndReturn(benchmark::State& state) {
  engine::World world;
  core::GameContext::Scope context(world);
  Vantor::ObjectPool& pool = *Vantor::ObjectPool::Instance();
  for (int i = 0; i < kObjects; ++i) pool.PutInPool(world.createObject(kNames[static_cast<size_t>(i) % kNames.size()]));

  std::vector<engine::SceneObject*> taken;
  taken.reserve(kObjects);
  for (auto _ : state) {
    for (int i = 0; i < kObjects; ++i) {
      engine::SceneObject* obj = pool.GetInPool(kNames[static_cast<size_t>(i) % kNames.size()]);
      obj->setActive(true);
      taken.push_back(obj);
    }
    for (engine::SceneObject* obj : taken) pool.PutInPool(*obj);
    taken.clear();
  }
  state.SetItemsProcessed(state.iterations() * kObjects * 2);
}
BENCHMARK(BM_ObjectPoolTakeAndReturn)->Unit(benchmark::kMicrosecond);

}  // namespace
