/*
 * Decides where a song's resource comes from and what name it is stored under.
 * CompareAAlableAndFileName looks for a built-in row that fits the current label, RewriteUrl moves
 * two known prefixes onto the content server, and CachePathOf builds the disk path through
 * CacheFileName. The functions keep no state: their facts arrive in the context or the bases, and
 * a null row or an empty path means not local or not cached.
 */
#include "content/SongAddress.h"

#include "core/AllTables.h"
#include "engine/core/Log.h"
#include "engine/io/SafePath.h"

namespace song_address {

namespace {
constexpr std::string_view kGames = "/RKVL_Games";

// An empty prefix matches nothing, so an unset base never rewrites a URL; a plain prefix test
// would match them all.
bool startsWith(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

template <class Table>
const Corvane::Excel2Json::Export::TableLocalAsset* rowOf(const Table* table, std::string_view name) {
  if (!table) return nullptr;
  for (const auto& row : table->Data) {
    if (row.Name == name) return &row;
  }
  return nullptr;
}
}  // namespace

std::string LastSegment(std::string_view pathOrUrl) {
  const auto slash = pathOrUrl.rfind('/');
  return std::string(slash == std::string_view::npos ? pathOrUrl : pathOrUrl.substr(slash + 1));
}

std::string UpToFirstDot(std::string_view name) { return std::string(name.substr(0, name.find('.'))); }

std::string RewriteUrl(std::string_view url, const ContentBases& bases) {
  std::string out(url);
  // With legacy base L and server S, L/a.mp3 becomes S/RKVL_Games/a.mp3.
  if (startsWith(out, bases.legacy)) out = bases.server + std::string(kGames) + out.substr(bases.legacy.size());
  const std::string cdnGames = bases.cdn + std::string(kGames);
  // cdnGames is never empty, because the folder is appended to it, so the cdn base is tested
  // itself; otherwise a bare /RKVL_Games path would match.
  if (!bases.cdn.empty() && startsWith(out, cdnGames)) {
    out = bases.server + std::string(kGames) + out.substr(cdnGames.size());
  }
  return out;
}

const Corvane::Excel2Json::Export::TableLocalAsset* CompareAAlableAndFileName(const SongAddressContext& context,
                                                                             std::string_view table,
                                                                             std::string_view fileName) {
  if (!context.hasAA || !context.tables || fileName.empty()) return nullptr;
  const Corvane::Excel2Json::Export::TableLocalAsset* row = nullptr;
  if (table == "localCover") {
    row = rowOf(context.tables->localCover.get(), fileName);
  } else if (table == "localClip") {
    row = rowOf(context.tables->localClip.get(), fileName);
  } else if (table == "localMusicJson") {
    row = rowOf(context.tables->localMusicJson.get(), fileName);
  }
  // Null for an unknown table name, a null table or no row of that name.
  if (!row) return nullptr;
  // Plain substring tests: an empty label is found in every row.
  const bool labelled =
      row->InAALable.find(context.label) != std::string::npos || row->InAALable.find("US") != std::string::npos;
  return labelled ? row : nullptr;
}

std::string CacheFileName(std::string_view musicId, std::string_view fileName) {
  if (musicId.empty() || fileName.substr(0, musicId.size()) == musicId) return std::string(fileName);
  return std::string(musicId) + "_" + std::string(fileName);
}

std::string CachePathOf(const SongAddressContext& context, std::string_view folder, std::string_view musicId,
                        std::string_view fileName) {
  // The id can become the front of the file name, so it must pass the same test; an empty id adds
  // no prefix and skips it.
  if (!musicId.empty() && !engine::isPlainFileName(musicId)) {
    engine::log::warn("content", "song id \"{}\" cannot name a cache file; {} is not cached", musicId, fileName);
    return {};
  }
  if (context.dataDir.empty()) return {};  // no data folder (some tests): nothing is cached
  if (!engine::isPlainFileName(fileName)) {
    engine::log::warn("content", "\"{}\" cannot name a cache file; song {} is not cached", fileName, musicId);
    return {};
  }
  const auto path = engine::joinFileName(context.dataDir / folder, CacheFileName(musicId, fileName));
  return path ? path->string() : std::string();
}

}  // namespace song_address
