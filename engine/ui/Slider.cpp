/*
 * Turns pointer positions into a value and the value into anchors or a fill amount. Changes to the
 * value go through set, which clamps, stores, refreshes the visuals and then notifies, so
 * listeners see the finished state.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::clampValue(float v) const {
  // std::clamp needs ordered bounds, and min_ may be above max_.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::set(float value, bool notify) {
  const float v = clampValue(value);
  if (v == value_) {
    // The value may be unchanged while the range is not: 5 in 0 to 10 sits at 0.5, in 0 to 20 at
    // 0.25.
    updateVisuals();
    return;
  }
  value_ = v;
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float value) { setValue(min_ + (max_ - min_) * value); }

void Slider::setMinValue(float v) {
  min_ = v;
  set(value_, true);
  updateVisuals();
}
void Slider::setMaxValue(float v) {
  max_ = v;
  set(value_, true);
  updateVisuals();
}
void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  set(value_, true);
}
void Slider::setDirection(Direction d) {
  direction_ = d;
  updateVisuals();
}
void Slider::setFillRect(RectTransform* rect) {
  fill_ = rect;
  updateVisuals();
}
void Slider::setHandleRect(RectTransform* rect) {
  handle_ = rect;
  updateVisuals();
}

int Slider::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::updateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fill_.get()) {
    auto* image = fill->getComponent<Image>();
    if (image && image->type() == Image::Type::Filled) {
      image->setFillAmount(n);
    } else {
      glm::vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
      // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The other axis keeps its
      // anchors.
      lo[a] = reversed() ? 1.0f - n : 0.0f;
      hi[a] = reversed() ? 1.0f : n;
      fill->setAnchors(lo, hi);
    }
  }
  if (RectTransform* handle = handle_.get()) {
    glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    lo[a] = hi[a] = reversed() ? 1.0f - n : n;
    handle->setAnchors(lo, hi);
  }
}

void Slider::updateFromPointer(const PointerEventData& data) {
  // The area the value runs over: the handle's or the fill's parent, else the slider itself.
  RectTransform* area = nullptr;
  // Anchors are fractions of the parent's size, so measuring the pointer in that same parent puts
  // the handle's anchor under it.
  if (handle_ && handle_->parentRect()) area = handle_->parentRect();
  if (!area && fill_ && fill_->parentRect()) area = fill_->parentRect();
  if (!area) area = getComponent<RectTransform>();
  if (!area) return;
  const render::Rect r = area->rect();
  const glm::vec2 local = area->screenToLocal(data.position);
  const int a = axis();
  const float span = r.size()[a];
  if (span <= 0) return;
  // In an area 200 wide with a centred pivot, r.min is -100, so local 50 gives 0.75, or 0.25 when
  // reversed.
  float n = std::clamp((local[a] - r.min()[a]) / span, 0.0f, 1.0f);
  if (reversed()) n = 1.0f - n;
  setNormalizedValue(n);
}

void Slider::onPointerDown(PointerEventData& data) {
  // The base call records the press and its tint; the value then jumps to the pointer without
  // waiting for a drag.
  Selectable::onPointerDown(data);
  if (isInteractable()) updateFromPointer(data);
}

void Slider::onDrag(PointerEventData& data) {
  if (isInteractable()) updateFromPointer(data);
}

void Slider::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

}  // namespace engine::ui
