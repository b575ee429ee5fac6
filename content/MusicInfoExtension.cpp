/*
 * Builds a song's chart URL from a table folder and the chart's base name. The forms that take a
 * context do the work; those without one first assemble a context from the current World and then
 * forward to them. A failed step gives nullopt, which callers must test for.
 */
#include "content/MusicInfoExtension.h"

#include "core/AllTables.h"
#include "core/GameContext.h"
#include "core/TableException.h"
#include "core/TableHelper.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

// The tables and the development flag of the current World.
std::optional<SongAddressContext> currentContext() {
  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error("content", "chart URL: no current World");
    return std::nullopt;
  }
  SongAddressContext context;
  try {
    // A table failure is turned into "no context" here, so callers get no URL instead of an
    // exception.
    context.tables = &Corvane::TableTool::TableHelper::AllTables();
  } catch (const Corvane::Excel2Json::Export::TableException&) {
    return std::nullopt;  // already logged by the tables
  }
  context.inEditor = ContentSettings::InEditor(world->settings());
  context.bases = ContentSettings::Bases(world->settings());
  return context;
}

}  // namespace

std::optional<std::string> MusicInfoExtension::GetWebUrl(std::string_view region, const SongAddressContext& context) {
  const auto* tables = context.tables;
  if (!tables || !tables->WebUrlPath) return std::nullopt;
  for (const auto& row : tables->WebUrlPath->Data) {
    // The first row with the region's name decides, even when its path is empty; GetMusicJsonUrl
    // therefore tests for an empty folder as well as a missing one.
    if (row.Name == region) return context.inEditor ? row.Localpath : row.Webpath;
  }
  return std::nullopt;
}

std::optional<std::string> MusicInfoExtension::GetMusicJsonUrl(const MusicItem& item,
                                                               const SongAddressContext& context) {
  if (item.musicId.size() < 2 || item.json_qvtr.empty()) return std::nullopt;
  const auto folder = GetWebUrl(std::string_view(item.musicId).substr(0, 2), context);
  if (!folder || folder->empty()) return std::nullopt;
  const std::string base = song_address::UpToFirstDot(song_address::LastSegment(item.json_qvtr));
  if (base.empty()) return std::nullopt;
  // Folder and name are joined as they are, so the table's path has to bring its own closing "/".
  // With id "US003" and json_qvtr "charts/US003.v2.json", the "US" folder is followed by
  // "US003.json".
  return *folder + base + ".json";
}

std::optional<std::string> MusicInfoExtension::GetWebUrl(std::string_view region) {
  const auto context = currentContext();
  return context ? GetWebUrl(region, *context) : std::nullopt;
}

std::optional<std::string> MusicInfoExtension::GetMusicJsonUrl(const MusicItem& item) {
  const auto context = currentContext();
  return context ? GetMusicJsonUrl(item, *context) : std::nullopt;
}
