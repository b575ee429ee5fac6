/*
 * Finds the one graphic under the pointer and appends it to the event results. The event overload
 * gathers the canvas's graphics, rejects pointers outside the view, then lets the static overload
 * pick a single winner, which must still pass the facing and distance checks. A winner that fails
 * them yields nothing; the graphics below it are not tried. The scratch buffers are shared between
 * calls on one instance, so those calls must not overlap.
 */
#include "core/ui/WMGraphicRaycaster.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

using engine::Camera;
using engine::ui::Canvas;
using engine::ui::Graphic;
using engine::ui::RenderMode;

namespace {

// What the camera draws into: its render texture, else the canvas's screen.
glm::vec2 targetSize(const Camera& camera, const Canvas& canvas) {
  if (const auto& target = camera.settings.target) {
    return {static_cast<float>(target->width()), static_cast<float>(target->height())};
  }
  return canvas.screenSize();
}

// Without a camera, a world-space canvas falls back to the screen-pixel test.
bool projectsThrough(const Canvas& canvas, const Camera* camera) {
  return camera && canvas.renderMode() == RenderMode::WorldSpace;
}

// Whether the ray through `point` meets the graphic's rectangle in front of the camera.
bool rayHitsRect(const Graphic& g, const engine::render::CameraView& view, glm::vec2 target, glm::vec2 point) {
  const engine::render::Ray ray = engine::render::screenPointToRay(view, target, {point, 0.0f});
  const glm::vec3 normal = g.transform().forward();
  const float facing = glm::dot(normal, ray.direction);
  // A ray nearly parallel to the plane is dropped before the division by a value close to zero.
  if (std::fabs(facing) < 1e-6f) return false;
  // With normal (0, 0, 1), a plane 10 units ahead in z and a direction whose z is 0.5, this gives
  // 10 / 0.5 = 20; a negative value puts the plane behind the ray's origin.
  const float along = glm::dot(normal, g.transform().position() - ray.origin) / facing;
  if (along < 0.0f) return false;
  // In local space a rotated or scaled rectangle can be tested with plain x and y.
  const glm::vec3 local = g.transform().inverseTransformPoint(ray.point(along));
  return g.rectTransform().rect().contains({local.x, local.y});
}

}  // namespace

void WMGraphicRaycaster::onCreate() { mCanvas = getComponent<Canvas>(); }

Canvas* WMGraphicRaycaster::canvas() const {
  if (!mCanvas) mCanvas = getComponent<Canvas>();
  return mCanvas.get();
}

Camera* WMGraphicRaycaster::eventCamera() const {
  if (Camera* set = TargetCamera.get()) return set;
  Camera* base = GraphicRaycaster::eventCamera();
  // A null answer is not stored, so the next call asks the base again.
  if (base) TargetCamera = base;
  return base;
}

void WMGraphicRaycaster::Raycast(const Canvas& canvas, const Camera* eventCamera, glm::vec2 pointerPosition,
                                 const std::vector<Graphic*>& foundGraphics, std::vector<Graphic*>& results) {
  results.clear();
  const bool projected = projectsThrough(canvas, eventCamera);
  engine::render::CameraView view;
  glm::vec2 target{0.0f};
  if (projected) {
    view = eventCamera->view();
    target = targetSize(*eventCamera, canvas);
  }
  Graphic* best = nullptr;
  for (Graphic* g : foundGraphics) {
    if (!g || g->depth() == -1 || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (projected) {
      if (!rayHitsRect(*g, view, target, pointerPosition)) continue;
      const glm::vec3 screen = engine::render::worldToScreenPoint(view, target, g->transform().position());
      // The depth tested is that of the graphic's own position, not of the point hit.
      if (screen.z > view.farClip) continue;
    } else if (!g->rectTransform().containsScreenPoint(pointerPosition)) {
      continue;
    }
    if (!g->raycast(pointerPosition)) continue;
    if (!best || g->depth() > best->depth()) best = g;
  }
  if (best) results.push_back(best);
}

void WMGraphicRaycaster::Raycast(const engine::ui::PointerEventData& eventData,
                                 std::vector<engine::ui::RaycastResult>& resultAppendList) {
  Canvas* c = canvas();
  if (!c) return;
  engine::ui::collectGraphics(*c, graphics_);
  if (graphics_.empty()) return;

  Camera* camera = eventCamera();
  const bool projected = projectsThrough(*c, camera);
  const glm::vec2 position = eventData.position;
  glm::vec2 unit;
  if (projected) {
    unit = glm::vec2(engine::render::screenToViewportPoint(camera->view(), targetSize(*camera, *c), {position, 0.0f}));
  } else {
    const glm::vec2 screen = c->screenSize();
    // An empty screen would make the division below meaningless.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    unit = position / screen;
  }
  // Both edges count as inside: on a screen 1000 pixels wide, x = 1000 gives 1 and passes, 1001
  // does not.
  if (unit.x < 0.0f || unit.x > 1.0f || unit.y < 0.0f || unit.y > 1.0f) return;

  Raycast(*c, projected ? camera : nullptr, position, graphics_, m_RaycastResults);
  if (m_RaycastResults.empty()) return;
  Graphic* hit = m_RaycastResults.front();
  const glm::vec3 forward = hit->transform().forward();

  if (ignoreReversedGraphics) {
    // Screen-space canvases are judged against +z in place of a camera direction. An edge-on
    // graphic gives 0 and is rejected too.
    const glm::vec3 towards = projected ? camera->view().forward() : glm::vec3(0, 0, 1);
    if (glm::dot(towards, forward) <= 0.0f) return;
  }

  float distance = 0.0f;
  if (projected) {
    const engine::render::CameraView view = camera->view();
    const engine::render::Ray ray = engine::render::screenPointToRay(view, targetSize(*camera, *c), {position, 0.0f});
    distance = glm::dot(forward, hit->transform().position() - view.position) / glm::dot(forward, ray.direction);
    // Negative, infinite or undefined (a ray along the plane) distances are no hit.
    if (!(distance >= 0.0f) || distance >= std::numeric_limits<float>::max()) return;
  }

  engine::ui::RaycastResult r;
  r.object = &hit->object();
  r.module = this;
  r.graphic = hit;
  r.distance = distance;
  r.screenPosition = position;
  // Taken before the push, so it equals this hit's position in the list: 2 when two hits are
  // already there.
  r.index = static_cast<int>(resultAppendList.size());
  r.depth = hit->depth();
  r.sortingOrder = c->effectiveSortingOrder();
  resultAppendList.push_back(r);
}
