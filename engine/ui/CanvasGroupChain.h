#pragma once
// CanvasGroup::evaluate for an element that asks every frame (a selectable checks whether its
// groups still let it be used). The groups on the element and its UI ancestors are kept as the
// World's UI revision found them, since a group coming, going, being switched on or off, or the
// element moving all move that revision; the groups' fields are read on every call. Ancestors
// above the UI tree are not covered by the revision and are read each time.
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class CanvasGroupChain {
 public:
  [[nodiscard]] CanvasGroup::Effective evaluate(const SceneObject& object);

 private:
  void collect(const SceneObject& object);

  struct Link {
    Ref<CanvasGroup> group;
    int level = 0;  // parents up from the element
  };
  std::vector<Link> links_;
  // The first object above the kept part (the UI tree's top), read on every call; null at the root.
  Ref<const SceneObject> above_;
  const SceneObject* object_ = nullptr;
  std::uint64_t revision_ = UINT64_MAX;
};

}  // namespace engine::ui
