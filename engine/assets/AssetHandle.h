#pragma once
// The handle of a load by address, label or keys: the loaded assets in a fixed order (the
// catalogue's order for labels and key lists), with shortcuts for single-address loads.
#include "engine/assets/Asset.h"
#include "engine/assets/AsyncHandle.h"

#include <vector>

namespace engine {

class AssetHandle : public AsyncHandle<std::vector<AssetPtr>> {
 public:
  using Base = AsyncHandle<std::vector<AssetPtr>>;
  AssetHandle() = default;
  AssetHandle(const Base& base) : Base(base) {}  // NOLINT: callbacks hand out the base

  // The first (for a single address: the only) asset, or nullptr unless succeeded.
  [[nodiscard]] AssetPtr asset() const {
    const auto* list = result();
    return list && !list->empty() ? list->front() : nullptr;
  }
  [[nodiscard]] std::vector<AssetPtr> assets() const {
    const auto* list = result();
    return list ? *list : std::vector<AssetPtr>{};
  }
  template <class T>
  [[nodiscard]] std::shared_ptr<const T> as() const {
    const AssetPtr first = asset();
    return first ? first->share<T>() : nullptr;
  }
};

}  // namespace engine
