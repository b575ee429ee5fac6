/*
 * Keeps one song record in the current World and fills it from a catalogue item. InitInfo writes
 * into the record tuijInfo returns, so whoever holds that pointer sees the new values.
 */
#include "content/FreeMidiInfo.h"

#include "core/GameContext.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {
// The World's copy, kept as a service so a new World starts empty.
struct NewPlayerCopy {
  MusicItemPtr record = std::make_shared<MusicItem>();
};
}  // namespace

MusicItemPtr FreeMidiInfo::tuijInfo() {
  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error("content", "new-player song: no current World");
    // This record is not stored, so without a World whatever InitInfo writes is lost.
    return std::make_shared<MusicItem>();
  }
  NewPlayerCopy* copy = world->service<NewPlayerCopy>();
  if (!copy) copy = &world->addService<NewPlayerCopy>();
  return copy->record;
}

void FreeMidiInfo::InitInfo(const MusicItem& item) {
  const MusicItemPtr record = tuijInfo();
  record->musicId = item.musicId;
  record->coverFile = item.coverFile;
  record->musicFile = item.musicFile;
  record->json_qvtr = item.json_qvtr;
  record->singerName = item.singerName;
  record->ex_listen = item.ex_listen;
  // Built from the item's own name, so applying the same item twice still adds one "(test)".
  record->musicName = item.musicName + "(test)";
  record->unlockType = "Free";
  record->ex_level = "";
}
