#pragma once
// Thin typed operations over the current World's loader by address and label
// (engine/assets/AssetsByAddress.h, reached through core/assets/AssetServices.h).
//
// T is the value type loaded: engine::TextAsset, nlohmann::json, engine::render::Texture,
// engine::AudioClip or engine::TemplateAsset. Completions arrive on a later frame, on the main
// thread. The AutoRelease forms call their success callback only when the load succeeded and
// release the handle in every case; the assets handed over stay usable as long as the caller
// holds them. Without a current World the loads are logged and answer with an empty handle.
#include "core/assets/AssetServices.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetsByAddress.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

class AddressableHelper {
 public:
  template <class T>
  using Ptr = std::shared_ptr<const T>;
  template <class T>
  using Each = std::function<void(Ptr<T>)>;
  template <class T>
  using All = std::function<void(const std::vector<Ptr<T>>&)>;

  AddressableHelper() = delete;

  // --- one asset by address --------------------------------------------------------------------
  template <class T>
  [[nodiscard]] static engine::AssetHandle LoadAssetAsync(std::string_view path) {
    engine::AssetsByAddress* loader = AssetServices::Addresses();
    return loader ? loader->loadAsset<T>(path) : engine::AssetHandle();
  }
  template <class T>
  static void LoadAssetAsyncAutoRelease(std::string_view path, Each<T> success) {
    engine::AssetsByAddress* loader = AssetServices::Addresses();
    if (!loader) return;
    loader->loadAssetAutoRelease(
        path,
        [success = std::move(success)](const engine::AssetPtr& asset) {
          if (success) success(asset->share<T>());
        },
        engine::AssetTypeOf<T>::value);
  }

  // --- every asset of a label ------------------------------------------------------------------
  template <class T>
  [[nodiscard]] static engine::AssetHandle LoadAssetsAsync(std::string_view label, Each<T> eachCallBack) {
    return LoadAssetsAsync<T>(std::vector<std::string>{std::string(label)}, engine::MergeMode::Union,
                              std::move(eachCallBack));
  }
  template <class T>
  static void LoadAssetsAsyncAutoRelease(std::string_view label, All<T> success, Each<T> eachCallBack = {}) {
    LoadAssetsAsyncAutoRelease<T>(std::vector<std::string>{std::string(label)}, engine::MergeMode::Union,
                                  std::move(success), std::move(eachCallBack));
  }

  // --- several keys: assets under any of them (Union) or under all of them (Intersection) -----
  template <class T>
  [[nodiscard]] static engine::AssetHandle LoadAssetsAsync(const std::vector<std::string>& keys,
                                                           engine::MergeMode mode, Each<T> eachCallBack) {
    engine::AssetsByAddress* loader = AssetServices::Addresses();
    if (!loader) return {};
    return loader->loadAssets(keys, mode, typed(std::move(eachCallBack)), engine::AssetTypeOf<T>::value);
  }
  template <class T>
  static void LoadAssetsAsyncAutoRelease(const std::vector<std::string>& keys, engine::MergeMode mode,
                                         All<T> success, Each<T> eachCallBack = {}) {
    engine::AssetsByAddress* loader = AssetServices::Addresses();
    if (!loader) return;
    loader->loadAssetsAutoRelease(
        keys, mode,
        [success = std::move(success)](const std::vector<engine::AssetPtr>& assets) {
          if (!success) return;
          std::vector<Ptr<T>> values;
          values.reserve(assets.size());
          for (const engine::AssetPtr& asset : assets) values.push_back(asset->share<T>());
          success(values);
        },
        typed(std::move(eachCallBack)), engine::AssetTypeOf<T>::value);
  }
  template <class T>
  [[nodiscard]] static engine::AssetHandle LoadAssetsAsyncUnion(const std::vector<std::string>& keys,
                                                                Each<T> eachCallBack) {
    return LoadAssetsAsync<T>(keys, engine::MergeMode::Union, std::move(eachCallBack));
  }
  template <class T>
  [[nodiscard]] static engine::AssetHandle LoadAssetsAsyncIntersection(const std::vector<std::string>& keys,
                                                                       Each<T> eachCallBack) {
    return LoadAssetsAsync<T>(keys, engine::MergeMode::Intersection, std::move(eachCallBack));
  }
  template <class T>
  static void LoadAssetsAsyncAutoReleaseUnion(const std::vector<std::string>& keys, All<T> success,
                                              Each<T> eachCallBack = {}) {
    LoadAssetsAsyncAutoRelease<T>(keys, engine::MergeMode::Union, std::move(success), std::move(eachCallBack));
  }
  template <class T>
  static void LoadAssetsAsyncAutoReleaseIntersection(const std::vector<std::string>& keys, All<T> success,
                                                     Each<T> eachCallBack = {}) {
    LoadAssetsAsyncAutoRelease<T>(keys, engine::MergeMode::Intersection, std::move(success),
                                  std::move(eachCallBack));
  }

  // --- release ---------------------------------------------------------------------------------
  static void Release(const engine::AssetHandle& handle) { handle.release(); }
  // One reference of an asset handed out by a load.
  static void Release(const engine::AssetPtr& asset) {
    if (engine::AssetsByAddress* loader = AssetServices::Addresses()) loader->release(asset);
  }

 private:
  template <class T>
  static engine::AssetsByAddress::EachAsset typed(Each<T> each) {
    if (!each) return {};
    return [each = std::move(each)](const engine::AssetPtr& asset) { each(asset->share<T>()); };
  }
};

}  // namespace Vantor
