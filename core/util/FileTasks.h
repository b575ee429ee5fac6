#pragma once
// The worker that runs the game's fire-and-forget file work (appends to the download cache,
// copies) outside the frame, one job at a time in the order given, so two appends to one file
// never overlap. One per World (a World service, made on first use); its outcome handles
// complete on the main thread. Jobs already given finish when the World goes.
#include "engine/assets/AsyncHandle.h"
#include "engine/core/BackgroundWorker.h"

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace Vantor {

class FileTasks {
 public:
  explicit FileTasks(engine::MainThreadQueue& queue) : queue_(queue) {}

  // The World's worker, made when missing.
  static FileTasks& of(engine::World& world);

  // Runs `job` on the worker; it returns the error text ("" for success), which completes the
  // handle on the main thread (true, or failed with that text).
  [[nodiscard]] engine::AsyncHandle<bool> run(std::function<std::string()> job);

 private:
  engine::MainThreadQueue& queue_;
  engine::BackgroundWorker worker_{engine::BackgroundWorker::OnStop::FinishQueued};
};

}  // namespace Vantor
