#pragma once
// The disk cache of files of remote groups: each file is fetched once through the HTTP client,
// checked against the catalogue's size and hash when they are given, and written with an atomic
// write (a reader never sees half a file). Files live under
//   <root>/<group>/<hash or "any">/<file path>
// so a catalogue update that changes a file's hash never reads the old copy. Requests for a
// file already being fetched join that fetch. Main thread only.
#include "engine/assets/AssetCatalogue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class MainThreadQueue;

class DownloadCache {
 public:
  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
  // bytes on success; nullptr and the reason on failure.
  using Done = std::function<void(Bytes bytes, const std::string& error)>;

  // Without an HTTP client every fetch fails (posted to `queue`).
  DownloadCache(std::filesystem::path root, HttpClient* http, MainThreadQueue& queue);
  ~DownloadCache();
  DownloadCache(const DownloadCache&) = delete;
  DownloadCache& operator=(const DownloadCache&) = delete;

  // Where the entry's file is kept; std::nullopt when its name cannot be made safe.
  [[nodiscard]] std::optional<std::filesystem::path> pathOf(const CatalogueEntry& entry) const;
  // The file is present (and of the catalogue's size when one is given).
  [[nodiscard]] bool isCached(const CatalogueEntry& entry) const;

  // Downloads `url` into the entry's cache file. `done` runs on the main thread.
  void fetch(const CatalogueEntry& entry, const std::string& url, Done done);

  [[nodiscard]] size_t inFlight() const;

 private:
  struct Shared;
  std::filesystem::path root_;
  HttpClient* http_;
  MainThreadQueue& queue_;
  std::shared_ptr<Shared> shared_;
};

// Lower-case hex SHA-256 of the bytes.
[[nodiscard]] std::string sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace engine
