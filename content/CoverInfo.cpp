/*
 * Chooses a song's cover source by looking up its file name among the built-in covers.
 */
#include "content/CoverInfo.h"

#include "core/Table.h"
#include "core/tables/TableGameRows.h"

CoverInfo::CoverInfo(const MusicItem& item, const SongAddressContext& context) : MusicId(item.musicId) {
  const std::string fileName = song_address::LastSegment(item.coverFile);
  // A matching row wins; the URL and cache path are worked out only without one.
  if (const auto* row = song_address::CompareAAlableAndFileName(context, "localCover", fileName)) {
    AddressType = ::AddressType::Local;
    AddressablePath = row->LoadPath;
    return;
  }
  HttpPath = song_address::RewriteUrl(item.coverFile, context.bases);
  CachePath = song_address::CachePathOf(context, FOLDER_CACHE_COVER, MusicId, fileName);
}
