/*
 * Changes one coordinate of a rect or transform by reading the current vector, replacing one
 * component and writing the whole vector back through the setter. The local-position setters share
 * one private helper that picks the component by index.
 */
#pragma once
// Setters of one coordinate that keep the others.
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Vantor {

class RectTransformExtension {
 public:
  RectTransformExtension() = delete;

  static void SetSizeDeltaX(engine::ui::RectTransform& rectTransform, float wid) {
    rectTransform.setSizeDelta({wid, rectTransform.sizeDelta().y});
  }
  static void SetSizeDeltaY(engine::ui::RectTransform& rectTransform, float height) {
    rectTransform.setSizeDelta({rectTransform.sizeDelta().x, height});
  }
  static void SetAnchoredPositionX(engine::ui::RectTransform& rectTransform, float x) {
    rectTransform.setAnchoredPosition({x, rectTransform.anchoredPosition().y});
  }
  static void SetAnchoredPositionY(engine::ui::RectTransform& rectTransform, float y) {
    rectTransform.setAnchoredPosition({rectTransform.anchoredPosition().x, y});
  }
  static void SetLocalPositionX(engine::Transform& t, float x) { setLocal(t, 0, x); }
  static void SetLocalPositionY(engine::Transform& t, float y) { setLocal(t, 1, y); }
  static void SetLocalPositionZ(engine::Transform& t, float z) { setLocal(t, 2, z); }

 private:
  // `axis` must be 0, 1 or 2, for x, y or z, since it indexes the vector directly. `position` is a
  // copy, so nothing moves until setLocalPosition is called.
  static void setLocal(engine::Transform& t, int axis, float value) {
    glm::vec3 position = t.localPosition();
    position[axis] = value;
    t.setLocalPosition(position);
  }
};

}  // namespace Vantor
