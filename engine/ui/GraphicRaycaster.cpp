#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/StableInsertionSort.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRoles.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine::ui {

Canvas* GraphicRaycaster::canvas() const { return uiComponent<Canvas>(object()); }

Camera* GraphicRaycaster::eventCamera() const {
  const Canvas* c = canvas();
  if (!c || c->renderMode() != RenderMode::WorldSpace) return nullptr;
  return Camera::main(world());
}

namespace {
bool testable(const Graphic& g) { return g.depth() != -1 && g.raycastTarget && g.isActiveAndEnabled(); }

void sortByDepth(std::vector<Graphic*>& hits) {
  stableInsertionSort(hits.begin(), hits.end(),
                      [](const Graphic* a, const Graphic* b) { return a->depth() > b->depth(); });
}
}  // namespace

void GraphicRaycaster::raycast(const Canvas& /*canvas*/, glm::vec2 point, const std::vector<Graphic*>& graphics,
                               std::vector<Graphic*>& results) {
  results.clear();
  for (Graphic* g : graphics) {
    if (!testable(*g)) continue;
    if (!g->rectTransform().containsScreenPoint(point)) continue;
    if (!g->raycast(point)) continue;
    results.push_back(g);
  }
  sortByDepth(results);
}

void GraphicRaycaster::Candidate::rebox() {
  worldVersion = transform->worldVersion();
  rectRevision = rect->revision();
  // The exact test takes the screen point at z = 0 into local space and drops local z. Only
  // while local z maps straight along the screen's z is that region the corners' box.
  const glm::mat4& toWorld = transform->localToWorld();
  boxed = toWorld[2][0] == 0.0f && toWorld[2][1] == 0.0f;
  if (boxed) {
    // The corners' box from the rectangle's first corner and its two edges in world space: the
    // world matrix is affine, and this is a quarter of screenRect()'s work for the graphics that
    // move every frame. Widened so that rounding, here or in the exact test, never makes the box
    // refuse a point the exact test accepts; NaNs carry through, and a NaN box refuses nothing.
    const render::Rect r = rect->rect();
    const glm::vec2 corner(toWorld * glm::vec4(r.x, r.y, 0.0f, 1.0f));
    const glm::vec2 across = glm::vec2(toWorld[0]) * r.width;
    const glm::vec2 up = glm::vec2(toWorld[1]) * r.height;
    const glm::vec2 zero(0.0f);
    const glm::vec2 min = corner + glm::min(across, zero) + glm::min(up, zero);
    const glm::vec2 max = corner + glm::max(across, zero) + glm::max(up, zero);
    const float slack = 1.0f + 1e-3f * (std::fabs(min.x) + std::fabs(min.y) + (max.x - min.x) + (max.y - min.y));
    low = min - slack;
    high = max + slack;
  }
}

void GraphicRaycaster::hitTest(glm::vec2 point) {
  hits_.clear();
  for (Candidate& candidate : candidates_) {
    // The box first: it turns nearly every candidate away without reading the graphic.
    if (!candidate.mayHold(point)) continue;
    Graphic* g = candidate.graphic;
    if (!testable(*g)) continue;
    if (!candidate.rect->containsScreenPoint(point)) continue;
    if (!g->raycast(point)) continue;
    hits_.push_back(g);
  }
  sortByDepth(hits_);
}

void GraphicRaycaster::collectCandidates(Canvas& canvas) {
  collectGraphics(canvas, graphics_, blocked_, seenGroups_);
  candidates_.clear();
  for (size_t i = 0; i < graphics_.size(); ++i) {
    if (blocked_[i]) continue;
    Candidate& candidate = candidates_.emplace_back();
    candidate.graphic = graphics_[i];
    candidate.rect = &graphics_[i]->rectTransform();
    candidate.transform = &candidate.rect->transform();
  }
}

bool GraphicRaycaster::groupsStand() const {
  for (const SeenRaycastGroup& seen : seenGroups_) {
    if (!seen.stands()) return false;
  }
  return true;
}

void GraphicRaycaster::raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c) return;
  const glm::vec2 screen = c->screenSize();
  if (data.position.x < 0 || data.position.y < 0 || data.position.x > screen.x || data.position.y > screen.y) return;
  const std::uint64_t revision = c->shapeVersion();
  if (revision != graphicsRevision_ || c != graphicsCanvas_ || !groupsStand()) {
    collectCandidates(*c);
    graphicsRevision_ = revision;
    graphicsCanvas_ = c;
  }
  if (candidates_.empty()) return;
  hitTest(data.position);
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
