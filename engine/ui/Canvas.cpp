/*
 * Fits a root canvas to its screen and answers what nested canvases take from those above.
 * Creation, a mode change and a new screen size all lead to placeRoot(), which leaves nested and
 * world-space canvases alone. Root, sort order and scale are found by walking the parents on each
 * call, so a reparented canvas needs no update for them.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiRoles.h"

#include <utility>

namespace engine::ui {

void Canvas::setRenderMode(RenderMode mode) {
  renderMode_ = mode;
  placeRoot();
}

bool Canvas::isRootCanvas() const {
  SceneObject* parent = object().parent();
  return !parent || !uiComponentInParent<Canvas>(*parent);
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(std::as_const(*this).rootCanvas()); }

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (SceneObject* node = object().parent(); node; node = node->parent()) {
    // No early exit: each canvas higher up replaces the last, so the topmost one wins.
    if (const Canvas* c = uiComponent<Canvas>(*node)) root = c;
  }
  return *root;
}

void Canvas::setOverrideSorting(bool on) {
  if (on == overrideSorting_) return;
  overrideSorting_ = on;
  // Where the walks over the canvases above stop.
  ComponentIndex::uiChanged(object());
}

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  SceneObject* parent = object().parent();
  const Canvas* above = parent ? uiComponentInParent<Canvas>(*parent) : nullptr;
  // The recursion ends at the nearest canvas above that overrides sorting, or else at the root.
  return above ? above->effectiveSortingOrder() : sortingOrder_;
}

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  if (root.renderMode_ == RenderMode::WorldSpace) return 1.0f;
  const auto* scaler = root.getComponent<CanvasScaler>();
  return scaler ? scaler->computeScale(root.screenSize_) : 1.0f;
}

RectTransform& Canvas::rectTransform() { return object().getOrAddComponent<RectTransform>(); }

void Canvas::setScreenSize(glm::vec2 pixels) {
  // An empty size is ignored and the last usable one stays in force.
  if (pixels.x <= 0 || pixels.y <= 0) return;
  screenSize_ = pixels;
  placeRoot();
}

void Canvas::placeRoot() {
  if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
  const float scale = scaleFactor();
  RectTransform& rt = rectTransform();
  // A 540×960 screen at scale 0.5 gives a 1080×1920 size centred at (270, 480).
  const glm::vec2 size = screenSize_ / scale;
  // appliedScale_ starts at 0, so the first placement is written even if the rect already matches;
  // later calls dirty the layout only on a difference.
  if (rt.sizeDelta() != size || rt.anchoredPosition() != screenSize_ * 0.5f || appliedScale_ != scale ||
      rt.anchorMin() != glm::vec2(0.0f) || rt.anchorMax() != glm::vec2(0.0f)) {
    transform().setLocalScale(glm::vec3(scale, scale, 1.0f));
    transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    appliedScale_ = scale;
    rt.set(glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.5f), screenSize_ * 0.5f, size);
    layoutDirty_ = true;
  }
}

void Canvas::onCreate() { placeRoot(); }

}  // namespace engine::ui
