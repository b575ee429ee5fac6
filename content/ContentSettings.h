#pragma once
// The settings of the music content (engine/app/Settings.h), each with a built-in default:
//   content.legacyBaseUrl   base of the legacy content server  ("https://legacy.lanebeat.invalid")
//   content.cdnBaseUrl      base of the CDN                    ("https://cdn.lanebeat.invalid")
//   content.serverBaseUrl   base of the content server         ("http://127.0.0.1:8765")
//   dev.inEditor            development flag: behave as when running inside the editor (false)
// Catalogue and table URLs name the legacy server or the CDN; the loaders fetch everything from
// the content server instead (see SongAddress.h). Trailing "/" of a base is dropped.
#include <string>
#include <string_view>

namespace engine {
class Settings;
}

struct ContentBases {
  std::string legacy;
  std::string cdn;
  std::string server;
};

class ContentSettings {
 public:
  static constexpr std::string_view kLegacyBaseKey = "content.legacyBaseUrl";
  static constexpr std::string_view kCdnBaseKey = "content.cdnBaseUrl";
  static constexpr std::string_view kServerBaseKey = "content.serverBaseUrl";
  static constexpr std::string_view kInEditorKey = "dev.inEditor";

  static constexpr std::string_view kDefaultLegacyBase = "https://legacy.lanebeat.invalid";
  static constexpr std::string_view kDefaultCdnBase = "https://cdn.lanebeat.invalid";
  static constexpr std::string_view kDefaultServerBase = "http://127.0.0.1:8765";

  ContentSettings() = delete;

  [[nodiscard]] static ContentBases Bases(const engine::Settings& settings);
  [[nodiscard]] static bool InEditor(const engine::Settings& settings);
};
