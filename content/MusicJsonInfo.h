#pragma once
// Where one song's rhythm chart comes from (built once per song with the catalogue). CachePath
// and HttpPath are set for Http records only, LocalPath for Local ones. A song whose chart URL
// cannot be built (no WebUrlPath row for its region) is still an Http record, with an empty
// HttpPath: loading its chart fails.
#include "content/AddressType.h"
#include "content/MusicItem.h"
#include "content/SongAddress.h"

#include <string>
#include <string_view>

class MusicJsonInfo {
 public:
  static constexpr std::string_view FOLDER_CACHE_JSON = "Download/json";

  MusicJsonInfo() = default;
  MusicJsonInfo(const MusicItem& item, const SongAddressContext& context);

  std::string MusicId;
  ::AddressType AddressType = ::AddressType::Http;
  std::string HttpPath;
  std::string CachePath;
  std::string LocalPath;
};
