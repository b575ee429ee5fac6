/*
 * Moves a content rectangle by writing its anchored position, comparing content and view as boxes
 * in the viewport's local space. The drag handlers place content relative to where the press
 * began; onLateUpdate adds the glide and the spring back, samples drag speed into velocity_ and
 * reports changes. calculateOffset is the shared edge test: it returns the correction that closes
 * a gap, and its callers apply it in full, soften it or spring towards it. onDrag has no effect
 * until onBeginDrag has set dragging_.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// How far content moves when dragged `overStretch` past the edge: less and less the further.
float rubberDelta(float overStretch, float viewSize) {
  // The result approaches viewSize as the stretch grows and keeps the sign of overStretch. With a
  // view of 100, a stretch of 100 gives (1 - 1/1.55) × 100, about 35.5.
  if (viewSize <= 0) return 0.0f;
  return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True once the step reaches or passes the target from either side; output then lands on it and
  // the speed is dropped, so the spring does not swing past.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

}  // namespace

void ScrollRect::setContent(RectTransform* content) {
  content_ = content;
  velocity_ = glm::vec2(0.0f);
  dragging_ = false;
  // -1 on both axes marks "not measured yet": onLateUpdate then records the new content's position
  // without invoking onValueChanged.
  prevNormalized_ = glm::vec2(-1.0f);
  if (content) prevPosition_ = content->anchoredPosition();
}

RectTransform* ScrollRect::viewport() const {
  if (viewport_) return viewport_.get();
  return getComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
  RectTransform* view = viewport();
  if (!view) return {};
  const render::Rect r = view->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
  RectTransform* view = viewport();
  RectTransform* content = content_.get();
  if (!view || !content) return {};
  Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
  for (const glm::vec3& corner : content->worldCorners()) {
    const glm::vec2 p(view->transform().inverseTransformPoint(corner));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  // Content smaller than the view is treated as view-sized around its pivot.
  const Bounds v = viewBounds();
  const glm::vec2 pivot = content->pivot();
  for (int a = 0; a < 2; ++a) {
    // Content 60 high in a view 100 high has an excess of 40: pivot y 1 extends the box down by
    // 40, pivot y 0.5 by 20 each way. After this the box spans at least the view's size, so
    // calculateOffset finds a gap at one end of an axis, not both.
    const float excess = v.size()[a] - b.size()[a];
    if (excess > 0) {
      b.min[a] -= excess * pivot[a];
      b.max[a] += excess * (1.0f - pivot[a]);
    }
  }
  return b;
}

// delta is a move not made yet. With the view at 0 to 100, content at -50 to 150 and delta 70, the
// lower edge would land at 20, so the offset is -20.
glm::vec2 ScrollRect::calculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  const Bounds v = viewBounds();
  const Bounds c = contentBounds();
  const bool enabled[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!enabled[a]) continue;
    const float lo = c.min[a] + delta[a];
    const float hi = c.max[a] + delta[a];
    if (lo > v.min[a] + 1e-4f) {
      offset[a] = v.min[a] - lo;
    } else if (hi < v.max[a] - 1e-4f) {
      offset[a] = v.max[a] - hi;
    }
  }
  return offset;
}

glm::vec2 ScrollRect::localCursor(glm::vec2 screen) const {
  RectTransform* view = viewport();
  return view ? view->screenToLocal(screen) : screen;
}

void ScrollRect::setContentPosition(glm::vec2 position) {
  RectTransform* content = content_.get();
  if (!content) return;
  glm::vec2 p = content->anchoredPosition();
  if (horizontal) p.x = position.x;
  if (vertical) p.y = position.y;
  if (p != content->anchoredPosition()) content->setAnchoredPosition(p);
}

void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::onBeginDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content_) return;
  // Starting from the press position counts the pointer travel made before this call.
  pointerStart_ = localCursor(data.pressPosition);
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& data) {
  if (!dragging_ || !content_) return;
  const glm::vec2 delta = localCursor(data.position) - pointerStart_;
  // Rebuilt from the drag's start on each call, so earlier edge corrections do not accumulate.
  glm::vec2 position = contentStart_ + delta;
  const glm::vec2 offset = calculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Bounds v = viewBounds();
    for (int a = 0; a < 2; ++a) {
      // The offset has already pulled content back to the edge; this gives part of the overshoot
      // back. Dragged 100 past the edge of a 100-wide view, content shows about 35.5 past it.
      if (offset[a] != 0.0f) position[a] -= rubberDelta(offset[a], v.size()[a]);
    }
  }
  setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::onScroll(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content_) return;
  glm::vec2 delta = data.scrollDelta;
  delta.y = -delta.y;  // wheel up scrolls the content down into view from above
  // With one scroll axis enabled, the stronger wheel axis drives it, so a sideways wheel still
  // scrolls a vertical list.
  if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
  if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
  glm::vec2 position = content_->anchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += calculateOffset(position - content_->anchoredPosition());
  setContentPosition(position);
}

void ScrollRect::onLateUpdate() {
  RectTransform* content = content_.get();
  if (!content) return;
  const float dt = world().time().unscaledDeltaTime();
  // A zero dt would divide by zero in the drag velocity below.
  if (dt <= 0.0f) return;
  const glm::vec2 offset = calculateOffset(glm::vec2(0.0f));
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      // The spring replaces the glide on an axis that is out of bounds, starting from the glide's
      // current speed.
      if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = velocity_[a];
        position[a] = smoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        velocity_[a] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 is 135 after one second.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position += calculateOffset(position - content->anchoredPosition());
    setContentPosition(position);
  }
  if (dragging_ && inertia) {
    const glm::vec2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
    // Blends towards the latest speed to smooth out jitter; a 0.02 s frame moves velocity_ 20% of
    // the way.
    velocity_ += (newVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
  }
  if (!horizontal) velocity_.x = 0.0f;
  if (!vertical) velocity_.y = 0.0f;
  prevPosition_ = content->anchoredPosition();
  const glm::vec2 n = normalizedPosition();
  if (n != prevNormalized_) {
    const bool first = prevNormalized_ == glm::vec2(-1.0f);
    prevNormalized_ = n;
    if (!first) onValueChanged.invoke(n);
  }
}

void ScrollRect::onDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

glm::vec2 ScrollRect::normalizedPosition() const {
  const Bounds v = viewBounds();
  const Bounds c = contentBounds();
  glm::vec2 out(0.0f);
  for (int a = 0; a < 2; ++a) {
    const float hidden = c.size()[a] - v.size()[a];
    if (hidden <= 1e-4f) {
      out[a] = v.min[a] > c.min[a] + 1e-4f ? 1.0f : 0.0f;
    } else {
      // Content 300 wide in a view of 100 hides 200; with its left edge 50 left of the view's, the
      // result is 0.25. Overstretched content gives values outside 0 to 1.
      out[a] = (v.min[a] - c.min[a]) / hidden;
    }
  }
  return out;
}

void ScrollRect::setNormalizedPosition(glm::vec2 value) {
  setNormalized(0, value.x);
  setNormalized(1, value.y);
}

void ScrollRect::setNormalized(int axis, float value) {
  RectTransform* content = content_.get();
  if (!content) return;
  const Bounds v = viewBounds();
  const Bounds c = contentBounds();
  const float hidden = c.size()[axis] - v.size()[axis];
  // Inverse of normalizedPosition. The shift is measured in viewport space but added to the
  // anchored position, which relies on content being an unscaled direct child.
  const float targetMin = v.min[axis] - value * hidden;
  glm::vec2 p = content->anchoredPosition();
  const float shift = targetMin - c.min[axis];
  if (std::abs(shift) < 0.01f) return;
  p[axis] += shift;
  content->setAnchoredPosition(p);
  velocity_[axis] = 0.0f;
}

}  // namespace engine::ui
