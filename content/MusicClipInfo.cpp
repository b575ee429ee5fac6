/*
 * Settles, while the record is built, where a song's audio comes from: the last segment of
 * musicFile is looked up under "localClip", and only a miss fills in the web address and cache
 * path. The preview offset is worked out in the initialiser list, so both outcomes carry it.
 */
#include "content/MusicClipInfo.h"

#include "core/Table.h"
#include "core/tables/TableGameRows.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>

MusicClipInfo::MusicClipInfo(const MusicItem& item, const SongAddressContext& context)
    : MusicId(item.musicId), ListenTimeOffset(ListenOffsetOf(item)) {
  const std::string fileName = song_address::LastSegment(item.musicFile);
  if (const auto* row = song_address::CompareAAlableAndFileName(context, "localClip", fileName)) {
    AddressType = ::AddressType::Local;
    AddressablePath = row->LoadPath;
    return;
  }
  HttpPath = song_address::RewriteUrl(item.musicFile, context.bases);
  CachePath = song_address::CachePathOf(context, FOLDER_CACHE_COVER, MusicId, fileName);
}

float MusicClipInfo::ListenOffsetOf(const MusicItem& item) {
  const std::string& text = item.ex_listen;
  double ms = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, ms);
  // from_chars stops at the first character it cannot use, so ptr must reach the end: "1500ms" is
  // refused, not read as 1500. It also accepts "inf" and "nan", hence isfinite.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(ms)) {
    engine::log::warn("content", "song {}: ex_listen \"{}\" is not a number; the preview starts at 0", item.musicId,
                      text);
    return 0;
  }
  // "12500" gives 12.5 seconds.
  return static_cast<float>(ms * 0.001);
}
