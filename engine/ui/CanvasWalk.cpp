#include "engine/ui/CanvasWalk.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRoles.h"

namespace engine::ui {

namespace {
// node.getComponent<Canvas>() through the role table: a type check per component costs a name
// compare for every component that is no canvas.
const Canvas* firstCanvas(const SceneObject& node) {
  for (size_t i = 0; i < node.componentCount(); ++i) {
    if (const auto* canvas = uiCast<Canvas>(node.component(i))) return canvas;
  }
  return nullptr;
}

// What the raycast variant of the walk carries; null for the plain one.
struct RaycastGates {
  std::vector<bool>& blocked;
  std::vector<SeenRaycastGroup>& groups;
};

// Whether the groups on `node` block raycasts for what lies on and under it, given whether those
// above (down to the canvas) do: a group that ignores its parents cuts off the ones above, and the
// groups on one object count together, as Graphic::raycast folds them.
bool blocksBelow(const SceneObject& node, bool blockedAbove, RaycastGates& gates) {
  bool ignoresParents = false;
  bool blocks = false;
  for (size_t i = 0; i < node.componentCount(); ++i) {
    const auto* group = uiCast<CanvasGroup>(node.component(i));
    if (!group || !group->enabled() || group->isDestroying()) continue;
    gates.groups.push_back({group, group->blocksRaycasts, group->ignoreParentGroups});
    ignoresParents = ignoresParents || group->ignoreParentGroups;
    blocks = blocks || !group->blocksRaycasts;
  }
  return (!ignoresParents && blockedAbove) || blocks;
}

void walk(SceneObject& node, bool isRoot, std::vector<Graphic*>& out, RaycastGates* gates, bool blockedAbove) {
  if (!node.activeInHierarchy()) return;
  if (!isRoot) {
    if (const auto* nested = firstCanvas(node); nested && nested->isActiveAndEnabled() && nested->overrideSorting()) {
      return;
    }
  }
  const bool blocked = gates && blocksBelow(node, blockedAbove, *gates);
  for (size_t i = 0; i < node.componentCount(); ++i) {
    auto* g = uiCast<Graphic>(node.component(i));
    if (g && g->isActiveAndEnabled()) {
      g->setDepth(static_cast<int>(out.size()));
      out.push_back(g);
      if (gates) gates->blocked.push_back(blocked);
    }
  }
  for (size_t i = 0; i < node.childCount(); ++i) walk(*node.child(i), false, out, gates, blocked);
}
}  // namespace

bool SeenRaycastGroup::stands() const {
  return group->blocksRaycasts == blocksRaycasts && group->ignoreParentGroups == ignoreParentGroups;
}

void collectGraphics(Canvas& canvas, std::vector<Graphic*>& out) {
  out.clear();
  walk(canvas.object(), true, out, nullptr, false);
}

void collectGraphics(Canvas& canvas, std::vector<Graphic*>& out, std::vector<bool>& blocked,
                     std::vector<SeenRaycastGroup>& groups) {
  out.clear();
  blocked.clear();
  groups.clear();
  RaycastGates gates{blocked, groups};
  walk(canvas.object(), true, out, &gates, false);
}

}  // namespace engine::ui
