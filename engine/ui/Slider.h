#pragma once
// A value between min and max, shown by a fill rectangle (stretched from the start edge, or a
// filled Image's amount) and a handle rectangle (anchored at the value). Pressing or dragging
// inside the slider's area sets the value from the pointer while interactable; with
// interactable off it is a display only.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<float> onValueChanged;

  [[nodiscard]] float value() const { return value_; }
  void setValue(float value) { set(value, true); }
  void setValueWithoutNotify(float value) { set(value, false); }
  [[nodiscard]] float normalizedValue() const;
  void setNormalizedValue(float value);

  [[nodiscard]] float minValue() const { return min_; }
  [[nodiscard]] float maxValue() const { return max_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  [[nodiscard]] Direction direction() const { return direction_; }
  void setDirection(Direction d);

  void setFillRect(RectTransform* rect);
  void setHandleRect(RectTransform* rect);
  [[nodiscard]] RectTransform* fillRect() const { return fill_.get(); }
  [[nodiscard]] RectTransform* handleRect() const { return handle_.get(); }

  void onPointerDown(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

 protected:
  void onEnable() override;

 private:
  void set(float value, bool notify);
  [[nodiscard]] float clampValue(float v) const;
  void updateVisuals();
  void updateFromPointer(const PointerEventData& data);
  [[nodiscard]] int axis() const;
  [[nodiscard]] bool reversed() const;

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

}  // namespace engine::ui
