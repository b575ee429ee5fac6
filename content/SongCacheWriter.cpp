/*
 * Hands each finished download to one background worker, which writes the files in turn.
 */
#include "content/SongCacheWriter.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/scene/World.h"

SongCacheWriter& SongCacheWriter::of(engine::World& world) {
  if (SongCacheWriter* existing = world.service<SongCacheWriter>()) return *existing;
  return world.addService<SongCacheWriter>();
}

void SongCacheWriter::write(std::filesystem::path path, std::vector<std::uint8_t> bytes) {
  // Path and bytes move into the job, so it depends on nothing the caller keeps.
  worker_.post([path = std::move(path), bytes = std::move(bytes)] {
    if (!engine::files::writeAtomic(path, bytes)) {
      engine::log::warn("content", "cache file {} could not be written", path.string());
    }
  });
}
