#pragma once
// What the three per-song address records (CoverInfo, MusicClipInfo, MusicJsonInfo) share:
// the facts they are built from, the local test and the URL rewrites.
//
// A record is Local when the regional content pack is present (hasAA), the record's table
// (LocalCover, LocalClip or LocalMusicJson) has a row named like the resource's file name, and
// that row's InAALable contains the current label or "US" (substring tests). Otherwise it is
// Http: its URL is rewritten onto the content server and it gets a cache path.
//
// Cache files carry the song id in their name, so two songs never share one: a file name that
// already starts with the id ("US001_neon.mp3" for US001) is kept, any other gets "<id>_" in
// front. A file name that is not one plain name (a path separator, "..", a query) gets no cache
// path: the resource is then downloaded every time and never written to disk.
#include "content/ContentSettings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Excel2Json::Export {
class AllTables;
class TableLocalAsset;
}  // namespace Corvane::Excel2Json::Export

// Everything a record needs besides its song: taken from ConfigCenter, the tables, the settings
// and the World's data directory when the catalogue is built (MusicCenter::CreateMusicInfos).
struct SongAddressContext {
  bool hasAA = false;
  std::string label;  // the current content label (ConfigCenter.AALable)
  const Corvane::Excel2Json::Export::AllTables* tables = nullptr;  // nullptr: nothing is local
  ContentBases bases;
  std::filesystem::path dataDir;  // persistent data directory
  bool inEditor = false;
};

namespace song_address {

// Last "/" segment of a path or URL (all of it when there is no "/").
[[nodiscard]] std::string LastSegment(std::string_view pathOrUrl);
// The part of `name` before its first "." (all of it when there is none).
[[nodiscard]] std::string UpToFirstDot(std::string_view name);

// The two rewrites onto the content server, in this order: a legacy-base prefix becomes
// server + "/RKVL_Games"; then a prefix cdn + "/RKVL_Games" becomes server + "/RKVL_Games".
[[nodiscard]] std::string RewriteUrl(std::string_view url, const ContentBases& bases);

// The local row when the record is Local (see the top of this file), else nullptr. `table` is
// "localCover", "localClip" or "localMusicJson".
[[nodiscard]] const Corvane::Excel2Json::Export::TableLocalAsset* CompareAAlableAndFileName(
    const SongAddressContext& context, std::string_view table, std::string_view fileName);

// The file name the disk cache keeps a song's resource under.
[[nodiscard]] std::string CacheFileName(std::string_view musicId, std::string_view fileName);
// dataDir / folder / CacheFileName; "" when there is no data folder, or (logged) when the name is
// not a plain file name.
[[nodiscard]] std::string CachePathOf(const SongAddressContext& context, std::string_view folder,
                                      std::string_view musicId, std::string_view fileName);

}  // namespace song_address
