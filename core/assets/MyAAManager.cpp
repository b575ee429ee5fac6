/*
 * Drives three kinds of asynchronous work through the engine's address loader: catalogue updates,
 * batch downloads and cached asset loads. A batch passes from RequestDownLoad through a catalogue
 * check (unless isUpdateCatalog is already set), then sizing, then the download, each stage
 * started by the completion of the one before. A cached load goes from request, which stores the
 * entry and its waiters in one of two maps, to finished, which stores the asset and answers them.
 * Completions test their weak handle before they touch the manager's members.
 */
#include "core/assets/MyAAManager.h"

#include "core/assets/AssetServices.h"
#include "core/util/TotalExtend.h"
#include "engine/assets/AssetsByAddress.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "platform/DiVudAdedure.h"

#include <cmath>
#include <utility>

namespace Vantor {

namespace {

constexpr std::string_view kChannel = "assets";

// Completions capture a weak handle: a manager torn down at quit is never called back.
using Self = engine::Ref<MyAAManager>;

template <class Dic, class Key>
void releaseKey(Dic& dic, const Key& key) {
  // An unknown key is ignored, so releasing a key twice does nothing the second time. The handle
  // is released before the erase because it lives in the entry.
  if (const auto found = dic.find(key); found != dic.end()) {
    found->second->AsyncOperationHandle.release();
    dic.erase(found);
  }
}

}  // namespace

// --- start-up ----------------------------------------------------------------------------------

void MyAAManager::Init() {
  // The batch records must be cleared before RequestDownLoad, which would otherwise find the key
  // of an earlier Init and return. isUpdateCatalog keeps its value: on a first Init it is still
  // false, so the batch request starts a check of its own and waits for that one, while on a later
  // Init with the flag set the batch starts at once.
  aaDic = {};
  arDic = {};
  AADownLoadRequestDic = {};
  UpdateCatalog({});
  RequestDownLoad(std::string(kStartupBatchKey), soAaDownloadBatch().Batch(0), {}, {});
}

// The optional is filled once and not reset, so the reference stays valid as long as the manager.
// An empty result from a missing resource is kept too and is not loaded again.
const SO_AADownloadBatch& MyAAManager::soAaDownloadBatch() {
  if (!_soAaDownloadBatch) _soAaDownloadBatch = SO_AADownloadBatch::Load();
  return *_soAaDownloadBatch;
}

void MyAAManager::UpdateCatalog(std::function<void()> onFinish) {
  engine::AssetsByAddress& loader = AssetServices::AddressesOf(world());
  // The engine's loader is ready once it exists, so the check starts at once.
  loader.checkForCatalogueUpdates().onCompleted(
      [self = Self(this), loader = &loader, onFinish = std::move(onFinish)](
          engine::AsyncHandle<std::vector<std::string>> check) {
        engine::log::info(kChannel, "目录检查状态： {}", engine::loadStatusName(check.status()));
        const bool ok = check.succeeded();
        // The ids are copied before the release because result() gives just a pointer. The release
        // comes before the test of self, so the handle is given back on all paths.
        const std::vector<std::string> ids = ok ? *check.result() : std::vector<std::string>{};
        check.release();
        // After a failed check the flag stays false and onFinish is dropped. A batch waiting on
        // this check has no record yet, so a later request for its key can start a new check.
        if (!self || !ok) return;
        if (ids.empty()) {
          engine::log::info(kChannel, "目录无需更新");
          self->isUpdateCatalog = true;
          if (onFinish) onFinish();
          return;
        }
        engine::log::info(kChannel, "开始下载目录");
        loader->updateCatalogues().onCompleted(
            [self, onFinish](engine::AsyncHandle<std::vector<engine::CatalogueUpdate>> update) {
              if (!self) return update.release();
              // A null result adds no keys, but the steps below still run: a failed update does
              // not hold back the batches that wait for the catalogue.
              if (const auto* updated = update.result()) {
                for (const engine::CatalogueUpdate& each : *updated) {
                  engine::log::info(kChannel, "目录下载： {}", each.id);
                  self->_updateKeys.insert(self->_updateKeys.end(), each.keys.begin(), each.keys.end());
                }
              }
              engine::log::info(kChannel, "AA目录下载状态 {}", engine::loadStatusName(update.status()));
              update.release();
              self->isUpdateCatalog = true;
              if (onFinish) onFinish();
            });
      });
}

// --- download batches --------------------------------------------------------------------------

std::shared_ptr<MyAAManager::MyAADownLoadInfo> MyAAManager::record(const std::string& key) {
  // operator[] inserts a null pointer for a new key, which the next line fills, so callers get a
  // usable record. The shared pointer keeps a record alive for a running download after Init has
  // cleared the map.
  auto& info = AADownLoadRequestDic[key];
  if (!info) info = std::make_shared<MyAADownLoadInfo>();
  return info;
}

void MyAAManager::RequestDownLoad(const std::string& key, std::vector<std::string> downloadKeys,
                                  std::function<void(std::int64_t)> onSizeFinish, std::function<void()> totalFinish) {
  // Any record for the key ends the request, whether its download is running, finished or failed;
  // the new callbacks are then dropped.
  if (AADownLoadRequestDic.contains(key)) return;
  // Capturing plain this is enough here: start runs either directly below or from UpdateCatalog,
  // which calls onFinish after testing its own weak handle.
  auto start = [this, key, downloadKeys = std::move(downloadKeys), onSizeFinish = std::move(onSizeFinish),
                totalFinish = std::move(totalFinish)]() {
    // Two requests for one key may both be waiting for the catalogue: only the first starts.
    if (AADownLoadRequestDic.contains(key)) return;
    auto info = record(key);
    info->OnGetSizeFinish = onSizeFinish;
    info->OnTotalFinish = totalFinish;
    DownLoadAssetList(key, downloadKeys);
  };
  if (isUpdateCatalog) {
    start();
    return;
  }
  UpdateCatalog([start = std::move(start)] {
    engine::log::info(kChannel, "下载请求先搁置，进行目录更新");
    start();
  });
}

// Sizes the batch first, then downloads it if there is anything to fetch. The sizing handle is
// released at once on an error or a zero size; otherwise the download's completion releases it.
void MyAAManager::DownLoadAssetList(const std::string& dicKey, std::vector<std::string> keyList) {
  engine::AssetsByAddress& loader = AssetServices::AddressesOf(world());
  const engine::AsyncHandle<std::uint64_t> sizing = loader.downloadSize(keyList);
  sizing.onCompleted([self = Self(this), loader = &loader, dicKey, keyList](engine::AsyncHandle<std::uint64_t> sized) {
    if (!self) return sized.release();
    // Every line of a batch download is written at error level, so it shows in release logs.
    if (!sized.succeeded()) {
      engine::log::error(kChannel, "批次下载出错：{}", sized.error());
      return sized.release();
    }
    const auto size = static_cast<std::int64_t>(*sized.result());
    // Taken once the size is known, so the reported time covers the download and leaves out the
    // sizing.
    const double started = self->world().time().realtimeSinceStartup();
    // Zero bytes means the content is already local. IsDownloadFinish then answers true, with no
    // callback called and no event sent.
    if (size == 0) {
      sized.release();
      engine::log::error(kChannel, "批次【{}】已经在本地无需下载", dicKey);
      self->record(dicKey)->isTotalFinish = true;
      return;
    }
    // This is normally the record made by RequestDownLoad. If Init has cleared the map since, it
    // can be a new one without callbacks, so they are tested before each call.
    auto info = self->record(dicKey);
    if (info->OnGetSizeFinish) info->OnGetSizeFinish(size);
    info->size = size;
    const std::string scene = self->GetCurrentUploadSceneOrViewName();
    const float megabytes = TotalExtend::ToMBFloat(size);
    engine::log::error(kChannel, "开始下载批次【{}】，共计大小：[{}]\r\n上报事件：\r\nname：{}\r\nstart_scene：{}\r\nsize：{}",
                       dicKey, TotalExtend::ToMBString(size), dicKey, scene, megabytes);
    auto* dot = DiVudAdedure::Instance();
    // The instance may be null, and the event goes out for this one DotType; the log line above is
    // written either way.
    if (dot && dot->DotT() == DotType::pormel) {
      dot->DoEventMultiple(EnumDotEvent::aa_download, {"name", dicKey, "start_scene", scene, "size", megabytes});
    }
    info->handle = loader->downloadDependencies(keyList);
    info->handle.onCompleted([self, info, dicKey, sized, started](engine::AsyncHandle<std::uint64_t> download) {
      if (self && download.succeeded()) {
        self->reportDownload(dicKey, info->size, started);
        // The callback runs before the flag is set, so IsDownloadFinish still answers false for
        // this key inside it. After a failed download the flag stays false while the record
        // remains.
        if (info->OnTotalFinish) info->OnTotalFinish();
        info->isTotalFinish = true;
      } else if (self) {
        engine::log::error(kChannel, "批次下载出错：{}", download.error());
      }
      download.release();
      sized.release();
    });
  });
}

// Logs both the raw and the rounded time but sends the rounded one. Rounding is to milliseconds:
// 2.34567 s becomes 2345.67, then 2346, then 2.346. The scene is read again here, so end_scene can
// differ from start_scene.
void MyAAManager::reportDownload(const std::string& dicKey, std::int64_t size, double started) {
  const double elapsed = world().time().realtimeSinceStartup() - started;
  const double seconds = std::round(elapsed * 1000.0) / 1000.0;  // std::round: halves away from zero
  const std::string scene = GetCurrentUploadSceneOrViewName();
  const float megabytes = TotalExtend::ToMBFloat(size);
  engine::log::error(kChannel,
                     "批次{}下载完成，共用时[{}]秒\r\n上报事件：\r\nname：{}end_scene：{}\r\nsize：{},time：{}  ====原时长：{}秒",
                     dicKey, elapsed, dicKey, scene, megabytes, seconds, elapsed);
  auto* dot = DiVudAdedure::Instance();
  if (dot && dot->DotT() == DotType::pormel) {
    dot->DoEventMultiple(EnumDotEvent::aa_download, {"name", dicKey, "end_scene", scene, "size", megabytes, "time",
                                                     static_cast<float>(seconds)});
  }
}

// False while a request still waits for the catalogue, because the record is made when the batch
// starts.
bool MyAAManager::IsBeginDownload(const std::string& key) const { return AADownLoadRequestDic.contains(key); }

bool MyAAManager::IsDownloadFinish(const std::string& key) const {
  const auto found = AADownLoadRequestDic.find(key);
  return found != AADownLoadRequestDic.end() && found->second->isTotalFinish;
}

MyAAManager::~MyAAManager() {
  auto dropRunning = [](auto& dic) {
    for (auto& [key, data] : dic) {
      // Loads that are no longer running are left alone; finished empties their stacks itself.
      if (data->AsyncOperationHandle.status() == engine::LoadStatus::Running) data->AsyncOperationHandle.release();
    }
  };
  dropRunning(aaDic);
  dropRunning(arDic);
}

// --- the cache ---------------------------------------------------------------------------------

template <class Dic, class Key>
void MyAAManager::request(Dic MyAAManager::*dic, const Key& key, const std::string& address, engine::AssetType type,
                          Callback onFinish) {
  // The map is passed as a member pointer so that one template serves both maps and the completion
  // can find the map again through its weak handle.
  Dic& cache = this->*dic;
  if (const auto found = cache.find(key); found != cache.end()) {
    AOData& data = *found->second;
    // Both tests are needed: a load may have succeeded before finished has stored its asset, and
    // such a caller joins the stack that finished is about to empty.
    if (data.AsyncOperationHandle.succeeded() && data.data) {
      if (onFinish) onFinish(data.data);
    } else {
      data.onFinish.push_back(std::move(onFinish));
    }
    return;
  }
  auto data = std::make_shared<AOData>();
  data->onFinish.push_back(std::move(onFinish));
  data->AsyncOperationHandle = AssetServices::AddressesOf(world()).loadAsset(address, type);
  // The entry is cached with its first waiter before the completion is attached, so finished finds
  // both even if the load is already done.
  cache[key] = data;
  data->AsyncOperationHandle.onCompleted([self = Self(this), dic, key, address, data](engine::AssetHandle::Base done) {
    if (self) self->finished(dic, key, address, data, engine::AssetHandle(done));
  });
}

template <class Dic, class Key>
void MyAAManager::finished(Dic MyAAManager::*dic, const Key& key, const std::string& address,
                           const std::shared_ptr<AOData>& data, const engine::AssetHandle& handle) {
  if (handle.succeeded()) {
    data->data = handle.asset();
  } else {
    engine::log::error(kChannel, "{}加载出错？？", address);
    // Forget the key so the next request tries again; an Init may have replaced it already.
    Dic& cache = this->*dic;
    // Comparing the pointers, not just the key, keeps a newer load of the same key in the cache.
    if (const auto found = cache.find(key); found != cache.end() && found->second == data) cache.erase(found);
  }
  // Last registered first; callbacks may request again, which pushes onto a fresh stack or
  // answers at once.
  while (!data->onFinish.empty()) {
    // Each waiter is moved out and popped before its call, so the loop stays valid if the call
    // changes the stack. Waiters a, b, c are called as c, b, a.
    Callback next = std::move(data->onFinish.back());
    data->onFinish.pop_back();
    if (next) next(data->data);
  }
}

// The header's RequestAA templates call request, whose body is in this file, so each map type
// needs its instantiation here or linking fails.
template void MyAAManager::request(AddressDic MyAAManager::*, const std::string&, const std::string&,
                                   engine::AssetType, Callback);
template void MyAAManager::request(ReferenceDic MyAAManager::*, const AssetReference&, const std::string&,
                                   engine::AssetType, Callback);

void MyAAManager::Release(const std::string& key) { releaseKey(aaDic, key); }

void MyAAManager::Release(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) Release(key);
}

void MyAAManager::Release(const AssetReference& key) { releaseKey(arDic, key); }

void MyAAManager::Release(const std::vector<AssetReference>& keys) {
  for (const AssetReference& key : keys) Release(key);
}

// --- other -------------------------------------------------------------------------------------

std::string MyAAManager::GetCurrentUploadSceneOrViewName() const {
  static const std::map<std::string, std::string, std::less<>> kNames = {
      {"Gameroot", "根场景"}, {"LoadHall", "加载大厅"}, {"Game", "游戏"},
      {"LoadGame", "加载游戏"}, {"Hall", "大厅"},       {"GameResult", "结算页"},
  };
  const auto found = kNames.find(world().activeSceneName());
  return found == kNames.end() ? std::string() : found->second;
}

void MyAAManager::RequestAAScene(const std::string& key, bool /*isActiveOnLoad*/, std::function<void()> onFinish) {
  // Scenes load in single mode and are always activated on load here.
  AssetServices::AddressesOf(world()).loadScene(key).onCompleted(
      [self = Self(this), key, onFinish = std::move(onFinish)](engine::AsyncHandle<std::string> loaded) {
        if (!self) return;
        // A failed load is logged and onFinish is not called, so the caller gets no answer.
        if (!loaded.succeeded()) {
          engine::log::error(kChannel, "scene {} did not load: {}", key, loaded.error());
          return;
        }
        if (onFinish) onFinish();
      });
}

}  // namespace Vantor
