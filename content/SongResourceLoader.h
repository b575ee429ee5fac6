#pragma once
// What the three content loaders (CoverLoader, SongClips, MusicJsonLoader) share: a memory
// cache by song id, built-in assets loaded by address, and downloads from the content server
// kept in the disk cache, with one download per song shared by every caller that asks
// meanwhile.
//
// Load(source, success, fail):
//   1. in memory: success at once;
//   2. Local: the asset at the record's address (one load per song, its handle kept); a load
//      that fails, or gives the wrong kind, calls fail and is tried again at the next request;
//   3. Http: joins the song's download, or starts one: from the cache file when it exists and is
//      not empty (nothing is written), else from the content server, saved to the cache file.
//      Every body is checked (Accept) before it is kept or written; a cache file that does not
//      pass is deleted and the song is fetched from the server instead. A download that fails
//      (connection, time-out, HTTP error, a body that does not pass) calls fail for every caller
//      waiting on it, writes nothing, and the next request downloads again.
// The returned task succeeds after the callbacks with Success (the resource is in memory) or
// Fail. Callbacks run on the main thread, later than the call unless the resource was in
// memory. Nothing is called after the loader is gone.
#include "content/AddressType.h"
#include "content/RequestResultState.h"
#include "content/ResultState.h"
#include "content/WebCancel.h"
#include "content/WebSource.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AsyncHandle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetsByAddress;
class AudioClip;
class HttpClient;
class World;
namespace render {
class Texture;
}
}  // namespace engine

// One song resource as an address record describes it.
struct SongSource {
  std::string id;
  AddressType type = AddressType::Http;
  std::string localAddress;
  std::string httpPath;
  std::string cachePath;  // "" : never cached
};

template <class T>
class SongResourceLoader {
 public:
  using Success = std::function<void(const T&)>;
  using Fail = std::function<void(RequestResultState)>;
  using Task = engine::AsyncHandle<ResultState>;

  virtual ~SongResourceLoader();
  SongResourceLoader(const SongResourceLoader&) = delete;
  SongResourceLoader& operator=(const SongResourceLoader&) = delete;

  // The HTTP client downloads go through (default: the World's, core/assets/AssetServices.h).
  void UseHttp(engine::HttpClient* http) { http_ = http; }

  // Gives up the song's unfinished download: its transfer ends at once, every caller waiting on
  // it is told fail now, and the next request starts a download of its own.
  void CancelDownload(std::string_view id);

 protected:
  // What one fetch through the web loader brought: the checked resource (nullopt when the
  // transfer failed or the body did not pass) and the raw bytes to cache.
  struct Fetched {
    std::optional<T> value;
    std::vector<std::uint8_t> bytes;
  };
  using FetchDone = std::function<void(Fetched)>;

  SongResourceLoader(engine::World& world, std::string kind, engine::AssetType assetType);

  Task Load(const SongSource& source, Success success, Fail fail);
  [[nodiscard]] bool InMemory(std::string_view id) const { return memory_.find(id) != memory_.end(); }
  [[nodiscard]] const T* Find(std::string_view id) const;
  // In memory, Local, or a cache file that is there and not empty.
  [[nodiscard]] bool NeedsNoNetwork(const SongSource& source) const;
  // Drops the song's in-flight download, finished asset handle and memory entry.
  void Forget(std::string_view id);

  // One GET through the web loader; `done` on the main thread, never after `cancel`.
  virtual void Fetch(const SongSource& source, const WebSource& from, const WebCancel& cancel, FetchDone done) = 0;
  // The resource in a loaded built-in asset; nullopt (logged) when it is not one.
  [[nodiscard]] virtual std::optional<T> FromAsset(const SongSource& source, const engine::AssetPtr& asset) const = 0;

  [[nodiscard]] engine::World& world() const { return world_; }
  [[nodiscard]] engine::HttpClient& http() const;
  [[nodiscard]] const std::string& kind() const { return kind_; }

  std::map<std::string, T, std::less<>> memory_;

 private:
  struct Waiter {
    Success success;
    Fail fail;
    Task task;
  };
  struct Download {
    std::vector<Waiter> waiters;
    WebCancel transfer;
    // Forgotten while on its way: its callers still get what lands, memory does not keep it.
    bool released = false;
  };

  void LoadLocal(const SongSource& source, Waiter waiter);
  void StartDownload(const SongSource& source, const std::shared_ptr<Download>& download);
  void FetchFromServer(const SongSource& source, const std::shared_ptr<Download>& download);
  void Arrived(const SongSource& source, const std::shared_ptr<Download>& download, bool fromCache, Fetched fetched);
  void Finish(const SongSource& source, const std::shared_ptr<Download>& download, const std::optional<T>& value);

  engine::World& world_;
  std::string kind_;
  engine::AssetType assetType_;
  engine::HttpClient* http_ = nullptr;
  std::map<std::string, std::shared_ptr<Download>, std::less<>> inFlight_;
  std::map<std::string, engine::AssetHandle, std::less<>> local_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern template class SongResourceLoader<std::shared_ptr<const engine::render::Texture>>;
extern template class SongResourceLoader<std::shared_ptr<const engine::AudioClip>>;
extern template class SongResourceLoader<std::string>;
