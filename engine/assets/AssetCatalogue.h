#pragma once
// The address catalogue: address -> file, kind, labels, group, size and hash. JSON form:
//
//   { "version": "3",
//     "groups": { "local": {}, "songs": { "baseUrl": "http://127.0.0.1:8080/aa" } },
//     "entries": [ { "address": "Assets/_A/Sound/win.mp3", "file": "Assets/_A/Sound/win.mp3",
//                    "type": "audio", "labels": ["Sound"], "group": "local",
//                    "size": 20480, "hash": "<sha-256 hex>" } ] }
//
// "file" is relative to the local content root, or to the group's base URL for a group that
// has one (a remote group); a full http(s) URL is remote by itself. "type" defaults from the
// file's extension, "group" to "local", "labels" to none, "size" to 0 (unknown), "hash" to
// none. Scene entries name a World scene in "scene" (default: the address's last segment).
// Entries that break these rules are logged and left out; the rest of the catalogue stands.
#include "engine/assets/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CatalogueEntry {
  std::string address;
  std::string file;
  AssetType type = AssetType::Text;
  std::vector<std::string> labels;
  std::string group = "local";
  std::uint64_t size = 0;
  std::string hash;   // lower-case hex SHA-256; empty when not given
  std::string scene;  // scene entries only

  [[nodiscard]] bool hasLabel(std::string_view label) const;
  [[nodiscard]] bool fileIsUrl() const;
};

class AssetCatalogue {
 public:
  AssetCatalogue() = default;

  // std::nullopt (logged, naming `source`) when the text is not a catalogue object.
  [[nodiscard]] static std::optional<AssetCatalogue> parse(std::string_view text, std::string_view source);
  [[nodiscard]] static std::optional<AssetCatalogue> fromJson(const nlohmann::json& json, std::string_view source);
  [[nodiscard]] static std::optional<AssetCatalogue> loadFile(const std::filesystem::path& file);

  [[nodiscard]] const std::string& version() const { return version_; }
  [[nodiscard]] const std::vector<CatalogueEntry>& entries() const { return entries_; }
  [[nodiscard]] const CatalogueEntry* find(std::string_view address) const;
  // The entries a key names: the entry with that address, else every entry with that label
  // (catalogue order); empty when it names nothing.
  [[nodiscard]] std::vector<const CatalogueEntry*> resolve(std::string_view key) const;
  // Every address and every label, each once.
  [[nodiscard]] std::vector<std::string> keys() const;

  // Remote groups have a base URL; a setting can point a group at another server.
  void setGroupBaseUrl(const std::string& group, std::string baseUrl);
  [[nodiscard]] bool isRemote(const CatalogueEntry& entry) const;
  // Where a remote entry's file is fetched from ("" for a local entry).
  [[nodiscard]] std::string urlOf(const CatalogueEntry& entry) const;

 private:
  std::string version_;
  std::map<std::string, std::string, std::less<>> groupBaseUrls_;  // group -> base URL ("" = local)
  std::vector<CatalogueEntry> entries_;
  std::map<std::string, size_t, std::less<>> byAddress_;
};

}  // namespace engine
