/*
 * Chooses a song's chart source once: a matching "localMusicJson" row makes the record Local,
 * otherwise it stays Http with a cache path and, if one can be built, a URL.
 */
#include "content/MusicJsonInfo.h"

#include "content/MusicInfoExtension.h"
#include "core/Table.h"
#include "core/tables/TableGameRows.h"
#include "engine/core/Log.h"

MusicJsonInfo::MusicJsonInfo(const MusicItem& item, const SongAddressContext& context) : MusicId(item.musicId) {
  // The extension is replaced, so "US003.txt" becomes "US003.json". GetMusicJsonUrl names its file
  // the same way, which keeps the built-in lookup, the cached file and the download in step.
  const std::string fileName = song_address::UpToFirstDot(song_address::LastSegment(item.json_qvtr)) + ".json";
  if (const auto* row = song_address::CompareAAlableAndFileName(context, "localMusicJson", fileName)) {
    AddressType = ::AddressType::Local;
    LocalPath = row->LoadPath;
    return;
  }
  CachePath = song_address::CachePathOf(context, FOLDER_CACHE_JSON, MusicId, fileName);
  if (const auto url = MusicInfoExtension::GetMusicJsonUrl(item, context)) {
    HttpPath = song_address::RewriteUrl(*url, context.bases);
  } else {
    engine::log::warn("content", "song {} has no chart URL (region \"{}\")", MusicId, MusicId.substr(0, 2));
  }
}
