#pragma once
// The long-lived manager of content by address: it checks and applies catalogue updates,
// downloads batch 0 of "Data/SO_AADownloadBatch" in the background (with "aa_download"
// analytics), and caches loads by address (the car models), one load per key.
//
// RequestAA<T>(key, onFinish):
//   - a key already loaded calls onFinish at once, before returning;
//   - a key still loading keeps onFinish on its stack; when the load succeeds the stack is
//     popped, so the last requester is called first and the first one last, each with the
//     same asset (a template or description: callers make their own copies);
//   - a failed load is logged ("<address>加载出错？？"), forgets the key (so a later request
//     tries again) and calls every waiting callback with nullptr.
// Cached assets stay loaded until Release; the game never releases car models.
//
// Init() forgets the cache and the batch records (loads in flight still complete and call
// their callbacks), then checks the catalogue and requests batch 0 under the key "下载aa".
// A batch is downloaded at most once per Init. Every step resumes on the main thread.
#include "core/MonoSingleton.h"
#include "core/assets/AssetReference.h"
#include "core/assets/SO_AADownloadBatch.h"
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

namespace Vantor {

class MyAAManager : public MonoSingleton<MyAAManager> {
 public:
  template <class T>
  using Ptr = std::shared_ptr<const T>;
  template <class T>
  using OnAsset = std::function<void(Ptr<T>)>;

  // One cached key: its load, the callbacks waiting for it (a stack: back is the top) and the
  // asset once it has loaded.
  struct AOData {
    engine::AssetHandle AsyncOperationHandle;
    std::vector<std::function<void(const engine::AssetPtr&)>> onFinish;
    engine::AssetPtr data;
  };

  struct MyAADownLoadInfo {
    std::function<void()> OnTotalFinish;
    std::function<void(std::int64_t)> OnGetSizeFinish;
    engine::AsyncHandle<std::uint64_t> handle;
    bool isTotalFinish = false;
    std::int64_t size = 0;  // bytes
  };

  static constexpr std::string_view kStartupBatchKey = "下载aa";

  // Loads still running when the manager goes drop their waiters: a waiter holds the key's
  // data, which holds the load, so they would otherwise keep each other alive.
  ~MyAAManager() override;

  // A catalogue check has completed successfully since start-up.
  bool isUpdateCatalog = false;

  void Init();
  // Checks for newer catalogues and applies them; onFinish runs after a successful check
  // (with or without an update), never after a failed one.
  void UpdateCatalog(std::function<void()> onFinish);
  // Downloads what the batch's addresses need, once per key and Init.
  void RequestDownLoad(const std::string& key, std::vector<std::string> downloadKeys,
                       std::function<void(std::int64_t)> onSizeFinish, std::function<void()> totalFinish);
  [[nodiscard]] bool IsBeginDownload(const std::string& key) const;
  [[nodiscard]] bool IsDownloadFinish(const std::string& key) const;

  // --- the cache -------------------------------------------------------------------------------
  template <class T>
  void RequestAA(const std::string& key, OnAsset<T> onFinish) {
    request(&MyAAManager::aaDic, key, key, engine::AssetTypeOf<T>::value, typed<T>(std::move(onFinish)));
  }
  template <class T>
  void RequestAA(const AssetReference& key, OnAsset<T> onFinish) {
    request(&MyAAManager::arDic, key, key.RuntimeKey(), engine::AssetTypeOf<T>::value, typed<T>(std::move(onFinish)));
  }
  // One request per address, with the callback at the same position; nothing when the lists
  // are empty or differ in length.
  template <class T>
  void RequestAA(const std::vector<std::string>& keys, const std::vector<OnAsset<T>>& onFinishes);
  // One request per reference; onFinish gets every asset in key order once each position has
  // answered (nullptr at a position whose load failed). Nothing for an empty list.
  template <class T>
  void RequestAA(const std::vector<AssetReference>& keys, std::function<void(const std::vector<Ptr<T>>&)> onFinish);

  // Releases the load of each key and forgets it.
  void Release(const std::string& key);
  void Release(const std::vector<std::string>& keys);
  void Release(const AssetReference& key);
  void Release(const std::vector<AssetReference>& keys);

  // Whether a key is in the cache (loading or loaded).
  [[nodiscard]] bool IsCached(const std::string& key) const { return aaDic.contains(key); }

  // --- other -----------------------------------------------------------------------------------
  // The active scene's display name for analytics ("Hall" gives "大厅"); "" for other scenes.
  [[nodiscard]] std::string GetCurrentUploadSceneOrViewName() const;
  // Loads a scene entry of the catalogue (it becomes the active scene) and calls onFinish once
  // it is loaded. The game loads its scenes by name instead.
  void RequestAAScene(const std::string& key, bool isActiveOnLoad, std::function<void()> onFinish);

  // Loaded on first use and kept.
  [[nodiscard]] const SO_AADownloadBatch& soAaDownloadBatch();
  // Every key of every catalogue updated since start-up.
  [[nodiscard]] const std::vector<std::string>& UpdateKeys() const { return _updateKeys; }

 private:
  using Callback = std::function<void(const engine::AssetPtr&)>;
  using AddressDic = std::map<std::string, std::shared_ptr<AOData>>;
  using ReferenceDic = std::map<AssetReference, std::shared_ptr<AOData>>;

  template <class T>
  static Callback typed(OnAsset<T> onFinish) {
    return [onFinish = std::move(onFinish)](const engine::AssetPtr& asset) {
      if (onFinish) onFinish(asset ? asset->share<T>() : nullptr);
    };
  }
  template <class Dic, class Key>
  void request(Dic MyAAManager::*dic, const Key& key, const std::string& address, engine::AssetType type,
               Callback onFinish);
  template <class Dic, class Key>
  void finished(Dic MyAAManager::*dic, const Key& key, const std::string& address,
                const std::shared_ptr<AOData>& data, const engine::AssetHandle& handle);
  void DownLoadAssetList(const std::string& dicKey, std::vector<std::string> keyList);
  std::shared_ptr<MyAADownLoadInfo> record(const std::string& key);
  void reportDownload(const std::string& dicKey, std::int64_t size, double started);

  AddressDic aaDic;
  ReferenceDic arDic;
  std::map<std::string, std::shared_ptr<MyAADownLoadInfo>> AADownLoadRequestDic;
  std::vector<std::string> _updateKeys;
  std::optional<SO_AADownloadBatch> _soAaDownloadBatch;
};

// ---------------------------------------------------------------------------------------------

template <class T>
void MyAAManager::RequestAA(const std::vector<std::string>& keys, const std::vector<OnAsset<T>>& onFinishes) {
  if (keys.empty() || keys.size() != onFinishes.size()) return;
  for (size_t i = 0; i < keys.size(); ++i) RequestAA<T>(keys[i], onFinishes[i]);
}

template <class T>
void MyAAManager::RequestAA(const std::vector<AssetReference>& keys,
                            std::function<void(const std::vector<Ptr<T>>&)> onFinish) {
  if (keys.empty()) return;
  struct Gather {
    std::vector<Ptr<T>> assets;
    size_t pending = 0;
  };
  auto gather = std::make_shared<Gather>();
  gather->assets.resize(keys.size());
  gather->pending = keys.size();
  for (size_t i = 0; i < keys.size(); ++i) {
    RequestAA<T>(keys[i], [gather, i, onFinish](Ptr<T> asset) {
      gather->assets[i] = std::move(asset);
      if (--gather->pending == 0 && onFinish) onFinish(gather->assets);
    });
  }
}

}  // namespace Vantor
