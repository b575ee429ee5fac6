#pragma once
// Built-in resources by path ("Prefabs/carItem", "Data/SO_AADownloadBatch") through the current
// World's resource loader (core/assets/AssetServices.h). Synchronous; main thread only.
#include "core/assets/AssetServices.h"
#include "engine/assets/Resources.h"

#include <memory>
#include <string_view>

namespace Vantor {

class ResourcesManager {
 public:
  ResourcesManager() = delete;

  // The template at `path` (instantiate it with World::instantiate(template->path)); nullptr
  // when there is none or the resource is of another kind.
  [[nodiscard]] static std::shared_ptr<const engine::TemplateAsset> Load(std::string_view path) {
    return Load<engine::TemplateAsset>(path);
  }
  // The resource at `path` as a T (engine::TextAsset, nlohmann::json, engine::render::Texture,
  // engine::AudioClip, engine::TemplateAsset); nullptr when there is none.
  template <class T>
  [[nodiscard]] static std::shared_ptr<const T> Load(std::string_view path) {
    engine::Resources* resources = AssetServices::Resources();
    return resources ? resources->load<T>(path) : nullptr;
  }
};

}  // namespace Vantor
