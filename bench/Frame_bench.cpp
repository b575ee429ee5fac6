// One whole frame of a busy scene: thousands of behaviours with a per-frame update and
// thousands of endless tweens (transform and value tweens, yoyo loops so they never finish).
#include "engine/app/FrameLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Drifter : public engine::Behaviour {
 protected:
  void onUpdate() override { transform().translate({0.0f, 0.0f, 0.001f}); }
};

// The loop is built from the world, so the world has to be declared first. The values array gets
// its full size up front and must not be resized later, since the value tweens keep raw pointers
// to its elements.
struct BusyWorld {
  engine::World world;
  engine::FrameLoop loop{world};
  std::vector<engine::SceneObject*> objects;
  std::vector<float> values;

  BusyWorld(int behaviours, int tweenCount) : values(static_cast<size_t>(tweenCount), 0.0f) {
    for (int i = 0; i < behaviours; ++i) {
      engine::SceneObject& object = world.createObject("drifter");
      object.addComponent<Drifter>();
      objects.push_back(&object);
    }
    namespace tween = engine::tween;
    // Tweens go round the objects in turn, so behaviours must be above zero whenever tweenCount
    // is. With 5000 objects, 2000 tweens land on 2000 different ones, while 20000 put four on
    // each, all of one kind and length because 5000 is a multiple of both 4 and 500.
    for (int i = 0; i < tweenCount; ++i) {
      engine::Transform& t = objects[static_cast<size_t>(i) % objects.size()]->transform();
      // Lengths run from 0.5 to 0.999 s, so the yoyo turns do not all fall on the same frame.
      const float length = 0.5f + 0.001f * static_cast<float>(i % 500);
      engine::Tween made;
      switch (i % 4) {
        case 0: made = tween::scale(t, 1.5f, length); break;
        case 1: made = tween::localRotate(t, glm::vec3(0.0f, 0.0f, 90.0f), length); break;
        case 2: made = tween::localMoveY(t, 2.0f, length); break;
        default: {
          float* value = &values[static_cast<size_t>(i)];
          made = world.tweens().to<float>(
              *objects[static_cast<size_t>(i) % objects.size()], [value] { return *value; },
              [value](const float& v) { *value = v; }, 1.0f, length);
        }
      }
      made.loops(-1, engine::LoopMode::Yoyo);
    }
    for (int i = 0; i < 3; ++i) loop.runFrame(engine::Time::kFixedStep);  // starts and first moves
  }
};

void BM_Frame(benchmark::State& state) {
  BusyWorld busy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) busy.loop.runFrame(engine::Time::kFixedStep);
  state.counters["behaviours"] = static_cast<double>(busy.world.behaviourCount());
  state.counters["tweens"] = static_cast<double>(busy.world.tweens().liveCount());
}
// The second pair has no tweens, so it shows the cost of the behaviours and the bare loop; the gap
// to the first pair is the tweens' share.
BENCHMARK(BM_Frame)->Args({5000, 2000})->Args({5000, 0})->Unit(benchmark::kMicrosecond);

// The tween phase alone, to see what the tweens cost inside the frame.
void BM_TweenPhase(benchmark::State& state) {
  BusyWorld busy(5000, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The loop's runFrame is bypassed here, so the clock has to be stepped by hand before the
    // tweens run.
    busy.world.time().beginFrame(engine::Time::kFixedStep);
    busy.world.runTweens();
  }
  state.counters["tweens"] = static_cast<double>(busy.world.tweens().liveCount());
}
BENCHMARK(BM_TweenPhase)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
