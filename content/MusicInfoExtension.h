#pragma once
// Chart URLs: the WebUrlPath row of a song's region (the first two characters of its id) gives
// the folder, the chart's base name (last "/" segment of json_qvtr up to its first ".") and
// ".json" the file. Any failure (no tables, no row, empty fields) gives no URL.
#include "content/MusicItem.h"
#include "content/SongAddress.h"

#include <optional>
#include <string>
#include <string_view>

class MusicInfoExtension {
 public:
  MusicInfoExtension() = delete;

  // The row's Localpath when running inside the editor (the development flag), else Webpath.
  [[nodiscard]] static std::optional<std::string> GetWebUrl(std::string_view region, const SongAddressContext& context);
  [[nodiscard]] static std::optional<std::string> GetMusicJsonUrl(const MusicItem& item,
                                                                  const SongAddressContext& context);

  // The same with the built tables and the current World's settings.
  [[nodiscard]] static std::optional<std::string> GetWebUrl(std::string_view region);
  [[nodiscard]] static std::optional<std::string> GetMusicJsonUrl(const MusicItem& item);
};
