#pragma once
// Assets by address and by label through the address catalogue (engine/assets/AssetCatalogue.h).
//
// Every operation returns a handle (engine/assets/AsyncHandle.h) whose completion arrives on a
// later frame through the World's main-thread queue, never inside the call. A failure (unknown
// address, unreadable file, failed download, undecodable bytes) is a Failed handle with an
// error text and a log line.
//
// Loaded assets are counted by address and kind: each successful load takes one reference per
// asset, and release (of the handle, or of the asset) gives it back; at zero the loader drops
// the asset (holders of an AssetPtr keep theirs). Loading an address that is already loaded or
// on its way shares that asset: one read, one decode, one download.
//
// Files of local groups are read from the local root; files of remote groups are downloaded
// once into the cache folder (engine/assets/DownloadCache.h) and read from there afterwards.
// Reading and decoding a file runs on worker threads (engine/assets/DecodePool.h) from the
// moment it is asked for; the completion still arrives at the next drain, in the order asked.
//
// Settings (all optional):
//   assets.catalogueUrl   the remote catalogue checked by checkForCatalogueUpdates ("": none)
//   assets.baseUrls       object, group name -> base URL, overriding the catalogue's groups
//   assets.cacheDir       the download cache (default DATA_DIR/Download/aa)
#include "engine/app/Settings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/DecodePool.h"
#include "engine/assets/DownloadCache.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HttpClient;
class World;

// How the keys of a multi-key load combine: assets under at least one key, or under all.
enum class MergeMode { Union, Intersection };

struct CatalogueUpdate {
  std::string id;                 // the catalogue's URL
  std::string version;            // the version now in use
  std::vector<std::string> keys;  // every address and label of the new catalogue
};

class AssetsByAddress {
 public:
  struct Options {
    std::filesystem::path localRoot;  // local files are relative to this folder
    std::filesystem::path cacheDir;   // downloads; empty: DATA_DIR/Download/aa
    std::string catalogueUrl;         // remote catalogue; empty: none
    std::map<std::string, std::string> baseUrls;  // group -> base URL overrides
  };
  // `defaults` with the settings above laid over it.
  [[nodiscard]] static Options optionsFromSettings(const Settings& settings, Options defaults);

  using EachAsset = std::function<void(const AssetPtr&)>;

  // `http` may be null: remote groups then fail to load. Both must outlive this object.
  AssetsByAddress(World& world, AssetCatalogue catalogue, Options options, HttpClient* http);
  ~AssetsByAddress();
  AssetsByAddress(const AssetsByAddress&) = delete;
  AssetsByAddress& operator=(const AssetsByAddress&) = delete;

  [[nodiscard]] const AssetCatalogue& catalogue() const { return catalogue_; }
  AssetDecoders& decoders() { return decoders_; }

  // --- loads -----------------------------------------------------------------------------------
  // `type` decodes the file as that kind (a JSON file as text, say); by default, the
  // catalogue's kind. Key lists keep only entries of that kind (text also takes JSON files).
  [[nodiscard]] AssetHandle loadAsset(std::string_view address, std::optional<AssetType> type = {});
  [[nodiscard]] AssetHandle loadAssets(std::string_view key, EachAsset each = {}, std::optional<AssetType> type = {});
  [[nodiscard]] AssetHandle loadAssets(const std::vector<std::string>& keys, MergeMode mode, EachAsset each = {},
                                       std::optional<AssetType> type = {});
  template <class T>
  [[nodiscard]] AssetHandle loadAsset(std::string_view address) {
    return loadAsset(address, AssetTypeOf<T>::value);
  }

  // Calls `success` with the asset(s) when the load succeeds, then releases the handle either way.
  void loadAssetAutoRelease(std::string_view address, EachAsset success, std::optional<AssetType> type = {});
  void loadAssetsAutoRelease(const std::vector<std::string>& keys, MergeMode mode,
                             std::function<void(const std::vector<AssetPtr>&)> success, EachAsset each = {},
                             std::optional<AssetType> type = {});

  // Gives back one reference of a loaded asset (as handed out by a load).
  void release(const AssetPtr& asset);
  void release(const AssetHandle& handle) { handle.release(); }

  // References held on an address (all kinds together); 0 when not loaded.
  [[nodiscard]] int refCount(std::string_view address) const;

  // --- catalogue -------------------------------------------------------------------------------
  // The ids of catalogues with a newer version (empty when up to date or there is no remote
  // catalogue). A remote catalogue that cannot be fetched or read fails the check.
  [[nodiscard]] AsyncHandle<std::vector<std::string>> checkForCatalogueUpdates();
  // Fetches (or takes the one found by the check) and swaps in the remote catalogue. Assets
  // already loaded stay loaded under their old entries until released.
  [[nodiscard]] AsyncHandle<std::vector<CatalogueUpdate>> updateCatalogues();

  // --- downloads -------------------------------------------------------------------------------
  // Bytes still to download for the keys' remote entries (0 when everything is cached).
  [[nodiscard]] AsyncHandle<std::uint64_t> downloadSize(const std::vector<std::string>& keys,
                                                        MergeMode mode = MergeMode::Union);
  // Downloads every uncached remote file of the keys; the result is the bytes downloaded.
  [[nodiscard]] AsyncHandle<std::uint64_t> downloadDependencies(const std::vector<std::string>& keys,
                                                                MergeMode mode = MergeMode::Union);

  // --- scenes ----------------------------------------------------------------------------------
  // Loads the scene a scene entry names with World::loadScene; succeeds once it is active.
  [[nodiscard]] AsyncHandle<std::string> loadScene(std::string_view address);

 private:
  using Acquired = std::function<void(AssetPtr asset, const std::string& error)>;
  struct Loaded {
    AssetPtr asset;
    int refs = 0;
  };

  [[nodiscard]] std::vector<CatalogueEntry> select(const std::vector<std::string>& keys, MergeMode mode,
                                                          std::optional<AssetType> type) const;
  void acquire(const CatalogueEntry& entry, AssetType type, Acquired done);
  void startLoad(const CatalogueEntry& entry, AssetType type, const std::string& key);
  // Main thread or a decode worker: the decoders only read their table.
  [[nodiscard]] DecodePool::Decoded decodeBytes(AssetType type, const std::string& address,
                                                std::span<const std::uint8_t> bytes) const;
  void finishLoad(const std::string& key, AssetPtr asset, const std::string& error);
  void releaseKey(const std::string& key);
  [[nodiscard]] AssetHandle loadEntries(std::vector<CatalogueEntry> entries, std::string what, EachAsset each,
                                        std::optional<AssetType> type);
  void applyBaseUrls();
  // Runs `task` at the next drain unless this object is gone by then.
  void later(std::function<void()> task);

  World& world_;
  AssetCatalogue catalogue_;
  Options options_;
  HttpClient* http_;
  AssetDecoders decoders_;
  DownloadCache cache_;
  std::map<std::string, Loaded, std::less<>> loaded_;               // "address#kind" -> asset
  std::map<std::string, std::vector<Acquired>, std::less<>> loading_;  // "address#kind" -> waiters
  std::map<const Asset*, std::string> keyOfAsset_;
  std::optional<AssetCatalogue> fetchedCatalogue_;  // found newer by the last check
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // After decoders_: a decode still running when this goes finishes before they do.
  DecodePool decodePool_{DecodePool::defaultThreads()};
};

}  // namespace engine
