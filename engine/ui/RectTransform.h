#pragma once
// 2D layout of a UI object. One rule places every rectangle:
//
//   edge = parent edge + anchor × parent size + offset        (per axis, min and max edge)
//
// stored as anchors (min, max in the parent's unit square), a pivot (in the own unit square),
// the anchored position (the pivot's distance from the anchor reference point) and sizeDelta
// (size minus the anchored span). The object's Transform local position is written from it:
// every setter updates this object and its RectTransform descendants at once.
//
// Local space is the object's own space with the origin at its pivot, x right, y up. Under a
// screen-space canvas, world space is screen pixels with the origin at the bottom-left.
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

class Canvas;

class RectTransform final : public Component {
 public:
  [[nodiscard]] glm::vec2 anchorMin() const { return anchorMin_; }
  [[nodiscard]] glm::vec2 anchorMax() const { return anchorMax_; }
  [[nodiscard]] glm::vec2 pivot() const { return pivot_; }
  [[nodiscard]] glm::vec2 anchoredPosition() const { return {anchoredPosition_.x, anchoredPosition_.y}; }
  [[nodiscard]] glm::vec3 anchoredPosition3D() const { return anchoredPosition_; }
  [[nodiscard]] glm::vec2 sizeDelta() const { return sizeDelta_; }
  // Offset of the lower-left corner from the lower-left anchor, and of the upper-right corner
  // from the upper-right anchor.
  [[nodiscard]] glm::vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
  [[nodiscard]] glm::vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

  void setAnchorMin(glm::vec2 v);
  void setAnchorMax(glm::vec2 v);
  void setAnchors(glm::vec2 min, glm::vec2 max);
  // Moves the rectangle around the anchored position (the anchored position stays).
  void setPivot(glm::vec2 v);
  void setAnchoredPosition(glm::vec2 v);
  void setAnchoredPosition3D(glm::vec3 v);
  void setSizeDelta(glm::vec2 v);
  void setOffsetMin(glm::vec2 v);
  void setOffsetMax(glm::vec2 v);
  // Makes the size along `axis` exactly `size` with the current anchors.
  void setSizeWithCurrentAnchors(Axis axis, float size);
  // Several fields at once with one update of the subtree.
  void set(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition, glm::vec2 sizeDelta);

  // The rectangle in local space: x, y is its lower-left corner relative to the pivot.
  [[nodiscard]] render::Rect rect() const;
  [[nodiscard]] glm::vec2 size() const { return rect().size(); }
  // The parent's rectangle size (zero when the parent has no RectTransform).
  [[nodiscard]] glm::vec2 parentSize() const;
  [[nodiscard]] RectTransform* parentRect() const;

  // Corners in order bottom-left, top-left, top-right, bottom-right.
  [[nodiscard]] std::array<glm::vec3, 4> localCorners() const;
  [[nodiscard]] std::array<glm::vec3, 4> worldCorners() const;
  // Bounding box of the world corners: screen pixels, y up, for screen-space canvases.
  [[nodiscard]] render::Rect screenRect() const;
  // Whether a screen point (pixels, y up) lies inside the rectangle.
  [[nodiscard]] bool containsScreenPoint(glm::vec2 point) const;
  // A screen point in this rectangle's local space (pivot origin).
  [[nodiscard]] glm::vec2 screenToLocal(glm::vec2 point) const;

  // Writes the Transform local position of this object and its descendants from the layout.
  void applyToTransforms();
  // Asks the canvas above for a layout pass this frame.
  void markLayoutDirty();
  // Bumped whenever the local rectangle of this object changes.
  [[nodiscard]] unsigned revision() const { return revision_; }

  [[nodiscard]] bool marksUiTree() const override { return true; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void changed();
  [[nodiscard]] render::Rect computeRect() const;
  glm::vec3 computeLocalPosition() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec3 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  unsigned revision_ = 0;
  render::Rect lastRect_{0, 0, -1, -1};
  // rect() as of the World's UI revision rectRevision_: computing it walks up to the canvas,
  // and hit tests ask it of every element each frame. Own changes refresh it for the whole
  // subtree (applyToTransforms); a new parent or an ancestor's RectTransform coming or going
  // moves the revision. Read only while active, where every such change moves it.
  mutable render::Rect rect_;
  mutable std::uint64_t rectRevision_ = UINT64_MAX;
};

}  // namespace engine::ui
