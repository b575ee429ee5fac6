#include "engine/ui/CanvasWalk.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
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

void walk(SceneObject& node, bool isRoot, std::vector<Graphic*>& out) {
  if (!node.activeInHierarchy()) return;
  if (!isRoot) {
    if (const auto* nested = firstCanvas(node); nested && nested->isActiveAndEnabled() && nested->overrideSorting()) {
      return;
    }
  }
  for (size_t i = 0; i < node.componentCount(); ++i) {
    auto* g = uiCast<Graphic>(node.component(i));
    if (g && g->isActiveAndEnabled()) {
      g->setDepth(static_cast<int>(out.size()));
      out.push_back(g);
    }
  }
  for (size_t i = 0; i < node.childCount(); ++i) walk(*node.child(i), false, out);
}
}  // namespace

void collectGraphics(Canvas& canvas, std::vector<Graphic*>& out) {
  out.clear();
  walk(canvas.object(), true, out);
}

}  // namespace engine::ui
