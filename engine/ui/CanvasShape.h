#pragma once
// What the walks over one canvas (its layout parts, draw list and hit list) read of its subtree:
// the objects in order with their active state, their components with their type, enabled
// state and whether they are being destroyed, and which nested canvases override sorting.
//
// The canvas's own UI revision (ComponentIndex::uiRevisionOf) moves with any change on or under
// it, so a change under one canvas leaves every other canvas's shape untaken. When it has moved,
// the shape is taken again and compared with the last one. version() is the UI revision at which
// the shape last differed: it only grows, and a canvas made later at the same address never
// repeats an older one's.
#include <cstdint>
#include <vector>

namespace engine {
class SceneObject;
}

namespace engine::ui {

class CanvasShape {
 public:
  [[nodiscard]] std::uint64_t version(const SceneObject& root);

 private:
  void record(const SceneObject& node);

  std::vector<std::uintptr_t> shape_;
  std::vector<std::uintptr_t> scratch_;
  std::uint64_t revision_ = UINT64_MAX;
  std::uint64_t version_ = 0;
};

}  // namespace engine::ui
