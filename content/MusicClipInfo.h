#pragma once
// Where one song's audio comes from, and where its preview starts (built once per song with
// the catalogue). CachePath and HttpPath are set for Http records only, AddressablePath for
// Local ones. ListenTimeOffset is ex_listen in seconds; a value that is not a number reads as 0
// (logged).
#include "content/AddressType.h"
#include "content/MusicItem.h"
#include "content/SongAddress.h"

#include <string>
#include <string_view>

class MusicClipInfo {
 public:
  // The audio cache folder (the name is shared with the cover record's constant).
  static constexpr std::string_view FOLDER_CACHE_COVER = "Download/bgm";

  MusicClipInfo() = default;
  MusicClipInfo(const MusicItem& item, const SongAddressContext& context);

  ::AddressType AddressType = ::AddressType::Http;
  std::string MusicId;
  std::string HttpPath;
  std::string CachePath;
  std::string AddressablePath;
  float ListenTimeOffset = 0;

  // ex_listen (milliseconds, invariant decimal text) in seconds; 0 with a log line for text
  // that is not a finite number.
  [[nodiscard]] static float ListenOffsetOf(const MusicItem& item);
};
