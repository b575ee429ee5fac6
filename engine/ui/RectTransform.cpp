/*
 * Turns anchors, pivot, anchored position and size delta into a local rectangle and a transform
 * position. Setters store their fields and then call changed(), which pushes the result down the
 * subtree and decides whether the canvas needs a layout pass. Rectangles are cached against the
 * world's UI revision, and a parent must be refreshed before its children because they derive
 * their size from it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRoles.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine::ui {

namespace {
glm::vec2 axisValue(glm::vec2 v, Axis axis, float value) {
  v[axis == Axis::Horizontal ? 0 : 1] = value;
  return v;
}

// Whether a layout controller on the parent (a layout group) may place this object.
bool placedByParentLayout(const SceneObject& object) {
  const SceneObject* parent = object.parent();
  if (!parent) return false;
  for (size_t i = 0; i < parent->componentCount(); ++i) {
    // Only the role is tested, not whether the component is enabled, so a disabled group still
    // counts.
    if ((uiRolesOf(*parent->component(i)) & kLayoutController) != 0) return true;
  }
  return false;
}
}  // namespace

void RectTransform::setAnchorMin(glm::vec2 v) {
  anchorMin_ = v;
  changed();
}
void RectTransform::setAnchorMax(glm::vec2 v) {
  anchorMax_ = v;
  changed();
}
void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  changed();
}
void RectTransform::setPivot(glm::vec2 v) {
  pivot_ = v;
  changed();
}
void RectTransform::setAnchoredPosition(glm::vec2 v) {
  // Written per component to keep the z that setAnchoredPosition3D() may have stored.
  anchoredPosition_.x = v.x;
  anchoredPosition_.y = v.y;
  changed();
}
void RectTransform::setAnchoredPosition3D(glm::vec3 v) {
  anchoredPosition_ = v;
  changed();
}
void RectTransform::setSizeDelta(glm::vec2 v) {
  sizeDelta_ = v;
  changed();
}

void RectTransform::setOffsetMin(glm::vec2 v) {
  const glm::vec2 shift = v - offsetMin();
  sizeDelta_ -= shift;
  // Moves the minimum corner while the opposite one stays put. With pivot 0.5 and a shift of 10,
  // the size drops by 10 and the position rises by 5, so the maximum edge moves by 5 - 5 = 0.
  const glm::vec2 move = shift * (glm::vec2(1.0f) - pivot_);
  anchoredPosition_.x += move.x;
  anchoredPosition_.y += move.y;
  changed();
}

void RectTransform::setOffsetMax(glm::vec2 v) {
  const glm::vec2 shift = v - offsetMax();
  sizeDelta_ += shift;
  // Mirror case: with pivot 0.25 and a shift of 8, the size grows by 8 and the position by 2,
  // leaving the minimum edge at 2 - 2 = 0.
  const glm::vec2 move = shift * pivot_;
  anchoredPosition_.x += move.x;
  anchoredPosition_.y += move.y;
  changed();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  // Subtracts the part the anchors already supply. For a parent 200 wide, anchors 0.25 to 0.75 and
  // a size of 120, the delta becomes 120 - 100 = 20.
  sizeDelta_ = axisValue(sizeDelta_, axis, size - parentSize()[i] * (anchorMax_[i] - anchorMin_[i]));
  changed();
}

void RectTransform::set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
                        glm::vec2 sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  anchoredPosition_.x = anchoredPosition.x;
  anchoredPosition_.y = anchoredPosition.y;
  sizeDelta_ = sizeDelta;
  changed();
}

RectTransform* RectTransform::parentRect() const {
  SceneObject* parent = object().parent();
  return parent ? uiComponent<RectTransform>(*parent) : nullptr;
}

glm::vec2 RectTransform::parentSize() const {
  const RectTransform* parent = parentRect();
  // With a zero parent size the anchors add nothing, so the size is sizeDelta_ alone.
  return parent ? parent->size() : glm::vec2(0.0f);
}

render::Rect RectTransform::rect() const {
  // An inactive or disabled element bypasses the cache and computes afresh on every call.
  if (!isActiveAndEnabled()) return computeRect();
  const std::uint64_t revision = world().uiRevision();
  if (rectRevision_ != revision) {
    rect_ = computeRect();
    rectRevision_ = revision;
  }
  return rect_;
}

render::Rect RectTransform::computeRect() const {
  const glm::vec2 size = parentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  // The origin is the pivot: a 100 by 40 element with pivot 0.5 gets {-50, -20, 100, 40}.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec3 RectTransform::computeLocalPosition() const {
  render::Rect parent;
  if (const RectTransform* p = parentRect()) parent = p->rect();
  // The pivot picks the point between the anchors that the position is measured from. For a parent
  // spanning -100 to 100, anchors 0 to 1, pivot 0.5 and position 10, x is -100 + 100 + 10 = 10.
  const glm::vec2 reference = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  const glm::vec2 pos = parent.min() + reference * parent.size() + anchoredPosition();
  return {pos.x, pos.y, anchoredPosition_.z};
}

std::array<glm::vec3, 4> RectTransform::localCorners() const {
  const render::Rect r = rect();
  return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0),
          glm::vec3(r.xMax(), r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
  std::array<glm::vec3, 4> corners = localCorners();
  for (glm::vec3& c : corners) c = transform().transformPoint(c);
  return corners;
}

render::Rect RectTransform::screenRect() const {
  // worldCorners() with the matrix fetched once: hit tests ask this of every moved graphic.
  const glm::mat4& toWorld = transform().localToWorld();
  const auto corners = localCorners();
  // Starting from a real corner rather than zero keeps the origin out of the bounding box.
  glm::vec2 lo(toWorld * glm::vec4(corners[0], 1.0f));
  glm::vec2 hi = lo;
  for (const glm::vec3& c : corners) {
    const glm::vec2 p(toWorld * glm::vec4(c, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::screenToLocal(glm::vec2 point) const {
  return glm::vec2(transform().inverseTransformPoint(glm::vec3(point, 0.0f)));
}

bool RectTransform::containsScreenPoint(glm::vec2 point) const {
  // Testing in local space respects rotation, unlike the bounding box from screenRect().
  const glm::vec2 local = screenToLocal(point);
  const render::Rect r = rect();
  // Edges inclusive so that a point on the shared edge of two neighbours hits one of them.
  return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

void RectTransform::applyToTransforms() {
  const render::Rect now = computeRect();
  // The cache is filled before the recursion below, so children read this new rectangle. revision_
  // advances only when the rectangle differs, which changed() relies on.
  rect_ = now;
  rectRevision_ = world().uiRevision();
  if (now != lastRect_) {
    lastRect_ = now;
    ++revision_;
  }
  const glm::vec3 pos = computeLocalPosition();
  if (pos != transform().localPosition()) transform().setLocalPosition(pos);
  SceneObject& self = object();
  for (size_t i = 0; i < self.childCount(); ++i) {
    // The walk stops at a child without a RectTransform; its descendants are not visited.
    if (auto* child = uiComponent<RectTransform>(*self.child(i))) child->applyToTransforms();
  }
}

void RectTransform::markLayoutDirty() {
  // Requests go to the root canvas; an element outside a canvas does nothing here.
  if (Canvas* canvas = uiComponentInParent<Canvas>(object())) canvas->rootCanvas().markLayoutDirty();
}

void RectTransform::changed() {
  // Must be read before applyToTransforms(), which may advance it.
  const unsigned before = revision_;
  applyToTransforms();
  // A move that leaves the rectangle as it was feeds no layout part: sources and controllers read
  // sizes, never where an element sits, except a layout group placing its children. So a tween
  // moving a free element costs its own subtree, not a layout pass over its whole canvas.
  if (revision_ != before || placedByParentLayout(object())) markLayoutDirty();
}

void RectTransform::onCreate() { applyToTransforms(); }
void RectTransform::onEnable() { markLayoutDirty(); }
void RectTransform::onDisable() { markLayoutDirty(); }

}  // namespace engine::ui
