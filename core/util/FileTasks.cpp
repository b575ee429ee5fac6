/*
 * Carries each job's error text from the worker to the main-thread queue, which completes the
 * handle.
 */
#include "core/util/FileTasks.h"

#include "engine/scene/World.h"

namespace Vantor {

FileTasks& FileTasks::of(engine::World& world) {
  if (FileTasks* existing = world.service<FileTasks>()) return *existing;
  return world.addService<FileTasks>(world.mainThread());
}

engine::AsyncHandle<bool> FileTasks::run(std::function<std::string()> job) {
  auto handle = engine::AsyncHandle<bool>::start(queue_);
  // The job reaches queue_ through this; worker_ is declared last, so it is destroyed first.
  worker_.post([this, handle, job = std::move(job)] {
    std::string error = job();
    queue_.post([handle, error = std::move(error)] {
      if (error.empty()) {
        handle.succeed(true);
      } else {
        handle.fail(error);
      }
    });
  });
  return handle;
}

}  // namespace Vantor
