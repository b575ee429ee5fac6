/*
 * Turns addresses and labels into shared, reference-counted assets, and also swaps catalogues,
 * downloads files ahead of use and opens scenes. A load picks catalogue entries and, for each one,
 * takes the asset already loaded, joins a load in flight or starts one; the bytes come from disk
 * or the download cache, are decoded, and finishLoad hands the result to the waiters. loaded_ and
 * loading_ share one address-and-kind key, and the decode workers touch neither. Results known at
 * once go through later(), so callers can attach callbacks first. Network and cache callbacks that
 * use the object check alive_ before they do.
 */
#include "engine/assets/AssetsByAddress.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace engine {
namespace {

// The kind is part of the key, so one JSON file loaded as Json and as Text makes two entries, each
// with its own count.
std::string loadKey(std::string_view address, AssetType type) {
  return fmt::format("{}#{}", address, assetTypeName(type));
}

// Cuts at the last '#', so an address containing one survives: "a#b#kind" gives "a#b".
std::string_view addressOfKey(std::string_view key) { return key.substr(0, key.rfind('#')); }

// Works one way: a request for Text accepts Json entries, but a request for Json accepts no Text
// ones.
bool kindMatches(AssetType wanted, AssetType entry) {
  return wanted == entry || (wanted == AssetType::Text && entry == AssetType::Json);
}

std::filesystem::path defaultCacheDir(const World& world) { return world.dataDir() / "Download" / "aa"; }

}  // namespace

// Base URLs merge group by group: a group the settings do not name keeps its default, and a value
// of the wrong type costs just that group. An empty cacheDir setting leaves the default folder in
// place.
AssetsByAddress::Options AssetsByAddress::optionsFromSettings(const Settings& settings, Options defaults) {
  defaults.catalogueUrl = settings.getString("assets.catalogueUrl", defaults.catalogueUrl);
  const std::string cacheDir = settings.getString("assets.cacheDir", "");
  if (!cacheDir.empty()) defaults.cacheDir = cacheDir;
  if (const nlohmann::json* urls = settings.find("assets.baseUrls")) {
    if (!urls->is_object()) {
      log::warn("assets", "setting assets.baseUrls must be an object of group -> URL; ignored");
    } else {
      for (const auto& [group, url] : urls->items()) {
        if (url.is_string()) {
          defaults.baseUrls[group] = url.get<std::string>();
        } else {
          log::warn("assets", "setting assets.baseUrls.{} is not a string; ignored", group);
        }
      }
    }
  }
  return defaults;
}

// cache_ reads the member options_, because the parameter has been moved from by then; this relies
// on options_ being declared before cache_ in the class.
AssetsByAddress::AssetsByAddress(World& world, AssetCatalogue catalogue, Options options, HttpClient* http)
    : world_(world),
      catalogue_(std::move(catalogue)),
      options_(std::move(options)),
      http_(http),
      decoders_(&world.templates()),
      cache_(options_.cacheDir.empty() ? defaultCacheDir(world) : options_.cacheDir, http, world.mainThread()) {
  applyBaseUrls();
}

AssetsByAddress::~AssetsByAddress() = default;

// Must run again whenever catalogue_ is replaced, because the overrides are written into the
// catalogue itself.
void AssetsByAddress::applyBaseUrls() {
  for (const auto& [group, url] : options_.baseUrls) catalogue_.setGroupBaseUrl(group, url);
}

// The queue may still hold the task when this object is gone, so the task keeps a weak reference
// to alive_. The member must stay the sole lasting owner: a strong copy captured in a callback
// would stop the check from expiring.
void AssetsByAddress::later(std::function<void()> task) {
  world_.mainThread().post([alive = std::weak_ptr<bool>(alive_), task = std::move(task)] {
    if (!alive.expired()) task();
  });
}

// --- loads -----------------------------------------------------------------------------------

std::vector<CatalogueEntry> AssetsByAddress::select(const std::vector<std::string>& keys, MergeMode mode,
                                                      std::optional<AssetType> type) const {
  std::vector<const CatalogueEntry*> chosen;
  for (size_t k = 0; k < keys.size(); ++k) {
    const auto named = catalogue_.resolve(keys[k]);
    // The first key seeds the list; later keys add to it or trim it. With one key naming entries 1
    // and 2 and another naming 2 and 3, Union gives 1, 2, 3 and Intersection gives 2. A key that
    // resolves to nothing empties an intersection.
    if (k == 0 || mode == MergeMode::Union) {
      for (const CatalogueEntry* entry : named) {
        if (std::find(chosen.begin(), chosen.end(), entry) == chosen.end()) chosen.push_back(entry);
      }
    } else {
      std::erase_if(chosen, [&](const CatalogueEntry* entry) {
        return std::find(named.begin(), named.end(), entry) == named.end();
      });
    }
  }
  // Catalogue order, whatever order the keys named them in.
  std::sort(chosen.begin(), chosen.end());
  // Entries are copied out, so callers hold no pointers into catalogue_, which updateCatalogues
  // may replace.
  std::vector<CatalogueEntry> out;
  for (const CatalogueEntry* entry : chosen) {
    if (!type || kindMatches(*type, entry->type)) out.push_back(*entry);
  }
  return out;
}

// Here `type` does not filter as it does for key lists: the entry found is decoded as that kind,
// whatever kind the catalogue gives it.
AssetHandle AssetsByAddress::loadAsset(std::string_view address, std::optional<AssetType> type) {
  const CatalogueEntry* entry = catalogue_.find(address);
  if (!entry) {
    AssetHandle handle = AssetHandle::Base::start(world_.mainThread());
    const std::string error = fmt::format("no asset at address {}", address);
    log::warn("assets", "{}", error);
    later([handle, error] { handle.fail(error); });
    return handle;
  }
  return loadEntries({*entry}, std::string(address), {}, type);
}

AssetHandle AssetsByAddress::loadAssets(std::string_view key, EachAsset each, std::optional<AssetType> type) {
  return loadAssets(std::vector<std::string>{std::string(key)}, MergeMode::Union, std::move(each), type);
}

// `type` is used twice: select keeps the matching entries, then loadEntries decodes them as that
// kind, so a Json entry picked for Text arrives as text.
AssetHandle AssetsByAddress::loadAssets(const std::vector<std::string>& keys, MergeMode mode, EachAsset each,
                                          std::optional<AssetType> type) {
  const std::string what = fmt::format("[{}]", fmt::join(keys, ", "));
  return loadEntries(select(keys, mode, type), what, std::move(each), type);
}

AssetHandle AssetsByAddress::loadEntries(std::vector<CatalogueEntry> entries, std::string what, EachAsset each,
                                           std::optional<AssetType> type) {
  AssetHandle handle = AssetHandle::Base::start(world_.mainThread());
  if (entries.empty()) {
    const std::string error = fmt::format("no asset for {}", what);
    log::warn("assets", "{}", error);
    later([handle, error] { handle.fail(error); });
    return handle;
  }
  // Shared by the callbacks of one load. Slot i belongs to entry i, so the result keeps the
  // entries' order however the loads finish. An empty key marks a slot that holds no reference,
  // either because its load failed or because the asset was given back on arrival.
  struct Gather {
    std::vector<AssetPtr> assets;
    std::vector<std::string> keys;
    size_t pending = 0;
    std::string error;
  };
  auto gather = std::make_shared<Gather>();
  gather->assets.resize(entries.size());
  gather->keys.resize(entries.size());
  gather->pending = entries.size();
  std::weak_ptr<bool> alive = alive_;
  for (size_t i = 0; i < entries.size(); ++i) {
    const AssetType kind = type.value_or(entries[i].type);
    const std::string key = loadKey(entries[i].address, kind);
    acquire(entries[i], kind, [this, alive, handle, gather, each, i, key](AssetPtr asset, const std::string& error) {
      if (alive.expired()) return;
      if (asset) {
        if (handle.isReleased()) {
          releaseKey(key);  // released while loading: give it back at once
        } else {
          gather->assets[i] = asset;
          gather->keys[i] = key;
          // Runs as each asset arrives, before the rest are known to load, so it can see assets of
          // a load that fails in the end.
          if (each) each(asset);
        }
      } else if (gather->error.empty()) {
        gather->error = error;
      }
      // The last answer settles the load, even after an early failure. With three entries and the
      // second failing, pending goes 3, 2, 1, 0; then the first and third are released and the
      // handle fails with the second's error.
      if (--gather->pending > 0) return;
      if (handle.isReleased() || !gather->error.empty()) {
        for (const auto& held : gather->keys) {
          if (!held.empty()) releaseKey(held);
        }
        if (!handle.isReleased()) handle.fail(gather->error);
        return;
      }
      // From here the handle owns the references: its release runs this callback, which gives back
      // one per key.
      handle.succeed(gather->assets, [this, alive, keys = gather->keys] {
        if (alive.expired()) return;
        for (const auto& held : keys) releaseKey(held);
      });
    });
  }
  return handle;
}

// An asset already loaded gets its reference now, not when the posted callback runs; otherwise a
// release in between could drop it to zero and unload it. A caller that joins a running load is
// counted by finishLoad instead.
void AssetsByAddress::acquire(const CatalogueEntry& entry, AssetType type, Acquired done) {
  const std::string key = loadKey(entry.address, type);
  if (auto it = loaded_.find(key); it != loaded_.end()) {
    ++it->second.refs;
    later([asset = it->second.asset, done = std::move(done)] { done(asset, {}); });
    return;
  }
  auto& waiters = loading_[key];
  waiters.push_back(std::move(done));
  // The first waiter starts the load; later ones for the same key just join the list.
  if (waiters.size() == 1) startLoad(entry, type, key);
}

// Returns either an asset with an empty error or a null asset with an error text, the pair
// finishLoad expects.
DecodePool::Decoded AssetsByAddress::decodeBytes(AssetType type, const std::string& address,
                                                  std::span<const std::uint8_t> bytes) const {
  AssetPtr asset = decoders_.decode(type, {.key = address, .name = assetNameOf(address), .bytes = bytes});
  return {asset, asset ? std::string() : fmt::format("{} could not be read as {}", address, assetTypeName(type))};
}

// Chooses a route by kind and place: scenes are refused, uncached remote files are fetched and
// then decoded in the callback, templates are read and decoded in a posted task, and the rest go
// to a worker. Each route ends in finishLoad, without which the key would stay in loading_ and
// later loads of it would wait forever.
void AssetsByAddress::startLoad(const CatalogueEntry& entry, AssetType type, const std::string& key) {
  if (type == AssetType::Scene) {
    later([this, key, address = entry.address] {
      finishLoad(key, nullptr, fmt::format("{} is a scene: load it with loadScene", address));
    });
    return;
  }
  auto decode = [this, key, type, address = entry.address](std::span<const std::uint8_t> bytes) {
    const DecodePool::Decoded result = decodeBytes(type, address, bytes);
    finishLoad(key, result.asset, result.error);
  };
  const bool remote = catalogue_.isRemote(entry);
  if (remote && !cache_.isCached(entry)) {
    cache_.fetch(entry, catalogue_.urlOf(entry), [this, alive = std::weak_ptr<bool>(alive_), key, decode](
                                                      DownloadCache::Bytes bytes, const std::string& error) {
      if (alive.expired()) return;
      if (!bytes) return finishLoad(key, nullptr, error);
      decode(*bytes);
    });
    return;
  }
  // A cached remote file is read like a local one. Without a cache path, the posted task below
  // reports the file as unreadable.
  const std::optional<std::filesystem::path> file =
      remote ? cache_.pathOf(entry) : std::optional<std::filesystem::path>(options_.localRoot / entry.file);
  const std::string unreadable = fmt::format("{}: its file cannot be read", entry.address);
  // Templates look themselves up in the registry, which only the main thread may read.
  if (!file || type == AssetType::Template) {
    later([this, key, file, decode, unreadable] {
      const auto bytes = file ? files::readBytes(*file) : std::nullopt;
      if (!bytes) return finishLoad(key, nullptr, unreadable);
      decode(*bytes);
    });
    return;
  }
  // Read and decoded on a worker from now on; finished at the next drain, in the order asked.
  auto decoded = decodePool_.submit(*file, unreadable, [this, type, address = entry.address](const std::vector<std::uint8_t>& bytes) {
    DecodePool::Decoded result = decodeBytes(type, address, bytes);
    // A texture makes its pixels on first read; read here, that costs the frames nothing.
    if (const auto* texture = result.asset ? result.asset->as<render::Texture>() : nullptr)
      static_cast<void>(texture->image());
    return result;
  });
  // The worker's result is picked up in a posted task, so the tables and reference counts change
  // on the main thread and not on the worker.
  later([this, key, decoded = std::move(decoded)] {
    const DecodePool::Decoded& result = decoded.get();
    finishLoad(key, result.asset, result.error);
  });
}

void AssetsByAddress::finishLoad(const std::string& key, AssetPtr asset, const std::string& error) {
  // The list leaves loading_ before any waiter runs, so a waiter that asks for the same key again
  // after a failure starts a fresh load instead of joining a finished one.
  auto node = loading_.extract(key);
  if (node.empty()) return;
  auto& waiters = node.mapped();
  if (asset) {
    // One reference per waiter, set before they run, because a waiter whose handle was released
    // gives its reference back at once. Three loads that shared one read start with refs at 3.
    loaded_[key] = Loaded{asset, static_cast<int>(waiters.size())};
    keyOfAsset_[asset.get()] = key;
  } else {
    log::warn("assets", "load failed: {}", error);
  }
  for (auto& each : waiters) each(asset, error);
}

void AssetsByAddress::releaseKey(const std::string& key) {
  const auto it = loaded_.find(key);
  if (it == loaded_.end()) return;
  if (--it->second.refs > 0) return;
  log::debug("assets", "unloaded {}", key);
  // Has to come before the erase below, which destroys the entry that supplies this pointer.
  keyOfAsset_.erase(it->second.asset.get());
  loaded_.erase(it);
}

// Takes back the same count that the handle's own release does, so each reference must be returned
// through one of the two, not both.
void AssetsByAddress::release(const AssetPtr& asset) {
  if (!asset) return;
  const auto it = keyOfAsset_.find(asset.get());
  if (it == keyOfAsset_.end()) {
    log::warn("assets", "release of {}, which is not loaded by address", asset->name());
    return;
  }
  // Passes a copy, because releaseKey may erase the map entry that holds this string.
  releaseKey(std::string(it->second));
}

// Walks the whole table because one address can be loaded as several kinds. A load still in flight
// counts as 0.
int AssetsByAddress::refCount(std::string_view address) const {
  int total = 0;
  for (const auto& [key, loaded] : loaded_) {
    if (addressOfKey(key) == address) total += loaded.refs;
  }
  return total;
}

// The reference is returned as soon as `success` comes back, so code that needs the asset longer
// must keep the AssetPtr.
void AssetsByAddress::loadAssetAutoRelease(std::string_view address, EachAsset success,
                                             std::optional<AssetType> type) {
  loadAsset(address, type).onCompleted([success = std::move(success)](AssetHandle::Base done) {
    const AssetHandle handle(done);
    if (handle.succeeded() && success) success(handle.asset());
    handle.release();
  });
}

// `each` runs per asset during the load; `success` runs once with the full list, and not at all if
// any asset failed.
void AssetsByAddress::loadAssetsAutoRelease(const std::vector<std::string>& keys, MergeMode mode,
                                              std::function<void(const std::vector<AssetPtr>&)> success,
                                              EachAsset each, std::optional<AssetType> type) {
  loadAssets(keys, mode, std::move(each), type).onCompleted([success = std::move(success)](AssetHandle::Base done) {
    const AssetHandle handle(done);
    if (handle.succeeded() && success) success(handle.assets());
    handle.release();
  });
}

// --- catalogue -------------------------------------------------------------------------------

AsyncHandle<std::vector<std::string>> AssetsByAddress::checkForCatalogueUpdates() {
  auto handle = AsyncHandle<std::vector<std::string>>::start(world_.mainThread());
  if (options_.catalogueUrl.empty()) {
    later([handle] { handle.succeed({}); });
    return handle;
  }
  if (!http_) {
    later([handle] { handle.fail("the remote catalogue needs an HTTP client"); });
    return handle;
  }
  const std::string url = options_.catalogueUrl;
  http_->get(url, [this, alive = std::weak_ptr<bool>(alive_), handle, url](HttpResponse response) {
    if (alive.expired()) return;
    if (!response.ok()) {
      const std::string error = response.transportFailed ? response.error : fmt::format("HTTP status {}", response.status);
      log::warn("assets", "catalogue check of {} failed: {}", url, error);
      return handle.fail(error);
    }
    auto remote = AssetCatalogue::parse(response.text(), url);
    if (!remote) return handle.fail(fmt::format("{} is not a catalogue", url));
    // Versions are compared for equality, not order, and a remote catalogue without a version
    // counts as no update. An earlier find is dropped, so updateCatalogues cannot swap it in
    // afterwards.
    if (remote->version().empty() || remote->version() == catalogue_.version()) {
      fetchedCatalogue_.reset();
      return handle.succeed({});
    }
    log::info("assets", "catalogue {} has version {} (in use: {})", url, remote->version(), catalogue_.version());
    // Stored before the handle succeeds, because the callback in updateCatalogues runs inside
    // succeed and reads it.
    fetchedCatalogue_ = std::move(remote);
    handle.succeed({url});
  });
  return handle;
}

AsyncHandle<std::vector<CatalogueUpdate>> AssetsByAddress::updateCatalogues() {
  auto handle = AsyncHandle<std::vector<CatalogueUpdate>>::start(world_.mainThread());
  // Loaded assets are left alone: their keys hold addresses, not entries, so loading an address
  // that is still held keeps sharing the old asset after the swap.
  auto swapIn = [this, handle](AssetCatalogue next) {
    catalogue_ = std::move(next);
    applyBaseUrls();
    fetchedCatalogue_.reset();
    log::info("assets", "catalogue {} version {} in use", options_.catalogueUrl, catalogue_.version());
    handle.succeed({CatalogueUpdate{options_.catalogueUrl, catalogue_.version(), catalogue_.keys()}});
  };
  if (fetchedCatalogue_) {
    // The task carries its own copy, since another check could clear or replace fetchedCatalogue_
    // before it runs.
    later([swapIn, next = *fetchedCatalogue_] { swapIn(next); });
    return handle;
  }
  // No check found a newer one: check now, and swap only if it is newer.
  checkForCatalogueUpdates().onCompleted([this, alive = std::weak_ptr<bool>(alive_), handle,
                                          swapIn](AsyncHandle<std::vector<std::string>> check) {
    if (alive.expired()) return;
    if (check.failed()) return handle.fail(check.error());
    // A check that succeeds with nothing fetched means the catalogue is current, reported as an
    // empty list.
    if (!fetchedCatalogue_) return handle.succeed({});
    swapIn(*fetchedCatalogue_);
  });
  return handle;
}

// --- downloads -------------------------------------------------------------------------------

AsyncHandle<std::uint64_t> AssetsByAddress::downloadSize(const std::vector<std::string>& keys, MergeMode mode) {
  auto handle = AsyncHandle<std::uint64_t>::start(world_.mainThread());
  // Adds up the catalogue's sizes at the time of the call; files cached before the handle
  // completes are still included.
  std::uint64_t total = 0;
  for (const CatalogueEntry& entry : select(keys, mode, std::nullopt)) {
    if (catalogue_.isRemote(entry) && !cache_.isCached(entry)) total += entry.size;
  }
  later([handle, total] { handle.succeed(total); });
  return handle;
}

AsyncHandle<std::uint64_t> AssetsByAddress::downloadDependencies(const std::vector<std::string>& keys,
                                                                   MergeMode mode) {
  auto handle = AsyncHandle<std::uint64_t>::start(world_.mainThread());
  std::vector<CatalogueEntry> wanted;
  std::set<std::string> files;  // two addresses of one file download it once
  for (CatalogueEntry& entry : select(keys, mode, std::nullopt)) {
    if (!catalogue_.isRemote(entry) || cache_.isCached(entry)) continue;
    const auto path = cache_.pathOf(entry);
    if (path && !files.insert(path->string()).second) continue;
    wanted.push_back(std::move(entry));
  }
  if (wanted.empty()) {
    later([handle] { handle.succeed(0); });
    return handle;
  }
  struct Tally {
    size_t pending = 0;
    std::uint64_t bytes = 0;
    std::string error;
  };
  auto tally = std::make_shared<Tally>();
  // Set in full before the first fetch, so the count cannot reach zero while requests are still
  // being made. The callbacks use just the tally and the handle, so they need no alive_ check.
  tally->pending = wanted.size();
  for (const CatalogueEntry& entry : wanted) {
    cache_.fetch(entry, catalogue_.urlOf(entry), [handle, tally](DownloadCache::Bytes bytes, const std::string& error) {
      if (bytes) {
        tally->bytes += bytes->size();
      } else if (tally->error.empty()) {
        tally->error = error;
      }
      if (--tally->pending > 0) return;
      if (tally->error.empty()) {
        handle.succeed(tally->bytes);
      } else {
        handle.fail(tally->error);
      }
    });
  }
  return handle;
}

// --- scenes ----------------------------------------------------------------------------------

AsyncHandle<std::string> AssetsByAddress::loadScene(std::string_view address) {
  auto handle = AsyncHandle<std::string>::start(world_.mainThread());
  const CatalogueEntry* entry = catalogue_.find(address);
  std::string error;
  if (!entry) {
    error = fmt::format("no asset at address {}", address);
  } else if (entry->type != AssetType::Scene) {
    error = fmt::format("{} is not a scene", address);
  } else if (!world_.hasScene(entry->scene)) {
    error = fmt::format("{} names the unknown scene {}", address, entry->scene);
  }
  if (!error.empty()) {
    log::warn("assets", "{}", error);
    later([handle, error] { handle.fail(error); });
    return handle;
  }
  // The load takes effect at the end of the frame; the handle completes at the next drain.
  later([this, handle, scene = entry->scene] {
    world_.loadScene(scene);
    later([this, handle, scene] {
      // World::loadScene returns no result here, so success is judged by which scene is active; if
      // it is a different one, the handle fails.
      if (world_.activeSceneName() == scene) {
        handle.succeed(scene);
      } else {
        handle.fail(fmt::format("scene {} did not load", scene));
      }
    });
  });
  return handle;
}

}  // namespace engine
