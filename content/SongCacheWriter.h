#pragma once
// Writes downloaded song files into the disk cache off the main thread, one at a time in the
// order given. Each file goes through a temporary file in the same folder and is renamed into
// place (engine::files::writeAtomic), so a write killed half-way never leaves a truncated
// cache file for the next run to trust. Files given before the World goes are still written.
// One per World (a service, made on first use).
#include "engine/core/BackgroundWorker.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {
class World;
}

class SongCacheWriter {
 public:
  [[nodiscard]] static SongCacheWriter& of(engine::World& world);

  // Fire and forget: a failure is logged, never reported.
  void write(std::filesystem::path path, std::vector<std::uint8_t> bytes);
  // Writes given and not finished yet.
  [[nodiscard]] size_t pending() const { return worker_.pending(); }

 private:
  engine::BackgroundWorker worker_{engine::BackgroundWorker::OnStop::FinishQueued};
};
