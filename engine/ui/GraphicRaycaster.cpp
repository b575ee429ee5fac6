#include "engine/ui/GraphicRaycaster.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

Canvas* GraphicRaycaster::canvas() const { return object().getComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
  const Canvas* c = canvas();
  if (!c || c->renderMode() != RenderMode::WorldSpace) return nullptr;
  return Camera::main(world());
}

void GraphicRaycaster::raycast(const Canvas& /*canvas*/, glm::vec2 point, const std::vector<Graphic*>& graphics,
                               std::vector<Graphic*>& results) {
  results.clear();
  for (Graphic* g : graphics) {
    if (g->depth() == -1 || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (!g->rectTransform().containsScreenPoint(point)) continue;
    if (!g->raycast(point)) continue;
    results.push_back(g);
  }
  std::stable_sort(results.begin(), results.end(), [](const Graphic* a, const Graphic* b) { return a->depth() > b->depth(); });
}

void GraphicRaycaster::raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c) return;
  const glm::vec2 screen = c->screenSize();
  if (data.position.x < 0 || data.position.y < 0 || data.position.x > screen.x || data.position.y > screen.y) return;
  const std::uint64_t revision = c->shapeVersion();
  if (revision != graphicsRevision_ || c != graphicsCanvas_) {
    collectGraphics(*c, graphics_);
    graphicsRevision_ = revision;
    graphicsCanvas_ = c;
  }
  if (graphics_.empty()) return;
  raycast(*c, data.position, graphics_, hits_);
  for (Graphic* g : hits_) {
    if (ignoreReversedGraphics && glm::dot(g->transform().forward(), glm::vec3(0, 0, 1)) <= 0.0f) continue;
    RaycastResult r;
    r.object = &g->object();
    r.module = this;
    r.graphic = g;
    r.screenPosition = data.position;
    r.index = static_cast<int>(results.size());
    r.depth = g->depth();
    r.sortingOrder = c->effectiveSortingOrder();
    results.push_back(r);
  }
}

}  // namespace engine::ui
