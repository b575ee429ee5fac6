#pragma once
// Where one song's cover comes from (built once per song with the catalogue). CachePath and
// HttpPath are set for Http records only, AddressablePath for Local ones.
#include "content/AddressType.h"
#include "content/MusicItem.h"
#include "content/SongAddress.h"

#include <string>
#include <string_view>

class CoverInfo {
 public:
  static constexpr std::string_view FOLDER_CACHE_COVER = "Download/fm";

  CoverInfo() = default;
  CoverInfo(const MusicItem& item, const SongAddressContext& context);

  ::AddressType AddressType = ::AddressType::Http;
  std::string AddressablePath;
  std::string CachePath;
  std::string HttpPath;
  std::string MusicId;
};
