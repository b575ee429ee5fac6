/*
 * Gets a song resource from memory, a built-in asset, the disk cache or the server, and tells
 * every waiting caller. Load answers from memory_ or queues a Waiter; LoadLocal hangs it on the
 * song's asset handle, while a download goes through StartDownload, Fetch, Arrived and Finish.
 * inFlight_ maps a song to the Download that new callers join, and entries leave it before
 * callbacks run, so a callback may ask again. Asynchronous callbacks hold a weak pointer to alive_
 * and do nothing once it is gone.
 */
#include "content/SongResourceLoader.h"

#include "content/SongCacheWriter.h"
#include "content/TamrelWebLoader.h"
#include "core/assets/AssetServices.h"
#include "engine/assets/AssetsByAddress.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace {
constexpr std::string_view kLog = "content";

// A size that cannot be read counts as unusable, as does a file of zero bytes; the contents are
// not looked at here.
bool usableCacheFile(const std::string& path) {
  if (path.empty()) return false;
  const auto size = engine::files::size(path);
  return size && *size > 0;
}
}  // namespace

template <class T>
SongResourceLoader<T>::SongResourceLoader(engine::World& world, std::string kind, engine::AssetType assetType)
    : world_(world), kind_(std::move(kind)), assetType_(assetType) {}

template <class T>
SongResourceLoader<T>::~SongResourceLoader() {
  *alive_ = false;
  for (auto& [id, handle] : local_) handle.release();
}

template <class T>
engine::HttpClient& SongResourceLoader<T>::http() const {
  return http_ ? *http_ : Vantor::AssetServices::HttpOf(world_);
}

// The pointer is into memory_ and stays valid until Forget erases the entry; a later load of the
// same id overwrites the value in place.
template <class T>
const T* SongResourceLoader<T>::Find(std::string_view id) const {
  const auto it = memory_.find(id);
  return it == memory_.end() ? nullptr : &it->second;
}

template <class T>
bool SongResourceLoader<T>::NeedsNoNetwork(const SongSource& source) const {
  return InMemory(source.id) || source.type == AddressType::Local || usableCacheFile(source.cachePath);
}

template <class T>
void SongResourceLoader<T>::Forget(std::string_view id) {
  if (const auto it = inFlight_.find(id); it != inFlight_.end()) {
    // The transfer is not cancelled, so callers already waiting still get their result. With the
    // entry gone, the next Load starts a separate download.
    it->second->released = true;
    inFlight_.erase(it);
  }
  // A built-in load still on its way is left to finish: releasing it would leave its callers
  // waiting for ever.
  if (const auto it = local_.find(id); it != local_.end() && it->second.isDone()) {
    it->second.release();
    local_.erase(it);
  }
  if (const auto it = memory_.find(id); it != memory_.end()) memory_.erase(it);
}

template <class T>
void SongResourceLoader<T>::CancelDownload(std::string_view id) {
  const auto it = inFlight_.find(id);
  if (it == inFlight_.end()) return;
  // This copy keeps the Download alive once the map entry is erased; the entry goes first so that
  // a fail callback calling Load starts afresh.
  const std::shared_ptr<Download> download = it->second;
  inFlight_.erase(it);
  download->transfer.Cancel();
  engine::log::info(kLog, "{} of {}: the download is given up", kind_, id);
  const std::vector<Waiter> waiters = std::move(download->waiters);
  for (const Waiter& waiter : waiters) {
    if (waiter.fail) waiter.fail(RequestResultState::Error);
    waiter.task.succeed(ResultState::Fail);
  }
}

template <class T>
typename SongResourceLoader<T>::Task SongResourceLoader<T>::Load(const SongSource& source, Success success,
                                                                 Fail fail) {
  Task task = Task::start(world_.mainThread());
  if (const T* value = Find(source.id)) {
    if (success) success(*value);
    task.succeed(ResultState::Success);
    return task;
  }
  Waiter waiter{std::move(success), std::move(fail), task};
  if (source.type == AddressType::Local) {
    LoadLocal(source, std::move(waiter));
    return task;
  }
  // operator[] adds a null pointer for a song with no download, which is what marks this caller as
  // the one that must start it.
  std::shared_ptr<Download>& download = inFlight_[source.id];
  const bool start = !download;
  if (start) download = std::make_shared<Download>();
  download->waiters.push_back(std::move(waiter));
  if (start) StartDownload(source, download);
  return task;
}

template <class T>
void SongResourceLoader<T>::LoadLocal(const SongSource& source, Waiter waiter) {
  // Callers asking for the same song share one handle, and each adds its own completion to it.
  auto it = local_.find(source.id);
  if (it == local_.end()) {
    engine::AssetsByAddress& loader = Vantor::AssetServices::AddressesOf(world_);
    it = local_.emplace(source.id, loader.loadAsset(source.localAddress, assetType_)).first;
  }
  const engine::AssetHandle handle = it->second;
  handle.onCompleted([this, alive = std::weak_ptr<bool>(alive_), source,
                      waiter = std::move(waiter)](const engine::AssetHandle::Base& done) {
    if (alive.expired()) return;
    const engine::AssetHandle handle(done);
    std::optional<T> value;
    // An asset that loaded but is of the wrong kind leaves value empty and takes the failure path
    // below.
    if (handle.succeeded()) value = FromAsset(source, handle.asset());
    if (value) {
      memory_.insert_or_assign(source.id, *value);
      if (waiter.success) waiter.success(*value);
      waiter.task.succeed(ResultState::Success);
      return;
    }
    engine::log::warn(kLog, "{} of {}: the built-in asset {} did not load{}{}", kind_, source.id, source.localAddress,
                      handle.error().empty() ? "" : ": ", handle.error());
    // Dropped so the next request tries again.
    if (const auto found = local_.find(source.id); found != local_.end() && found->second.isDone()) {
      // With several callers waiting, the first to fail drops the handle. If its fail callback has
      // already asked again, the entry is a new, unfinished handle, and the isDone test keeps the
      // others from releasing it.
      found->second.release();
      local_.erase(found);
    }
    if (waiter.fail) waiter.fail(RequestResultState::Error);
    waiter.task.succeed(ResultState::Fail);
  });
}

template <class T>
void SongResourceLoader<T>::StartDownload(const SongSource& source, const std::shared_ptr<Download>& download) {
  if (usableCacheFile(source.cachePath)) {
    // The true passed to Arrived marks the body as coming from the cache, so a bad one leads to a
    // server fetch and a good one is not written back.
    Fetch(source, WebSource::CacheFile(source.cachePath), download->transfer,
          [this, alive = std::weak_ptr<bool>(alive_), source, download](Fetched fetched) {
            if (!alive.expired()) Arrived(source, download, true, std::move(fetched));
          });
    return;
  }
  if (!source.cachePath.empty() && engine::files::exists(source.cachePath)) {
    engine::log::info(kLog, "{} of {}: the cache file {} is empty; fetching again", kind_, source.id, source.cachePath);
    (void)engine::files::remove(source.cachePath);
  }
  FetchFromServer(source, download);
}

template <class T>
void SongResourceLoader<T>::FetchFromServer(const SongSource& source, const std::shared_ptr<Download>& download) {
  if (source.httpPath.empty()) {
    engine::log::warn(kLog, "{} of {} has no URL", kind_, source.id);
    // Later, so that every caller gets its callbacks after the call that asked.
    world_.mainThread().post([this, alive = std::weak_ptr<bool>(alive_), source, download] {
      if (!alive.expired()) Arrived(source, download, false, {});
    });
    return;
  }
  Fetch(source, source.httpPath, download->transfer, [this, alive = std::weak_ptr<bool>(alive_), source, download](Fetched fetched) {
    if (!alive.expired()) Arrived(source, download, false, std::move(fetched));
  });
}

template <class T>
void SongResourceLoader<T>::Arrived(const SongSource& source, const std::shared_ptr<Download>& download,
                                    bool fromCache, Fetched fetched) {
  // CancelDownload has already told the waiters, so a late result must not be stored or reported.
  if (download->transfer.IsCancelled()) return;
  if (!fetched.value && fromCache) {
    engine::log::warn(kLog, "{} of {}: the cache file {} does not load; deleting it and fetching again", kind_,
                      source.id, source.cachePath);
    (void)engine::files::remove(source.cachePath);
    // The second pass reports fromCache as false, so another failure ends in Finish rather than
    // looping.
    FetchFromServer(source, download);
    return;
  }
  if (fetched.value) {
    if (!download->released) memory_.insert_or_assign(source.id, *fetched.value);
    if (!fromCache && !source.cachePath.empty()) {
      SongCacheWriter::of(world_).write(source.cachePath, std::move(fetched.bytes));
    }
  }
  Finish(source, download, fetched.value);
}

template <class T>
void SongResourceLoader<T>::Finish(const SongSource& source, const std::shared_ptr<Download>& download,
                                   const std::optional<T>& value) {
  // After Forget, the id may already map to a newer download; comparing pointers leaves that one
  // in place.
  if (const auto it = inFlight_.find(source.id); it != inFlight_.end() && it->second == download) inFlight_.erase(it);
  const std::vector<Waiter> waiters = std::move(download->waiters);
  for (const Waiter& waiter : waiters) {
    if (value) {
      if (waiter.success) waiter.success(*value);
      waiter.task.succeed(ResultState::Success);
    } else {
      if (waiter.fail) waiter.fail(RequestResultState::Error);
      // The task itself succeeds even here; the failure is carried by its result.
      waiter.task.succeed(ResultState::Fail);
    }
  }
}

// The member definitions live in this source, so each resource type needs its instantiation here
// and a matching extern declaration in the header.
template class SongResourceLoader<std::shared_ptr<const engine::render::Texture>>;
template class SongResourceLoader<engine::AudioClipPtr>;
template class SongResourceLoader<std::string>;
