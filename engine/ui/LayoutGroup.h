#pragma once
// Arranges the active children of its object (in sibling order, skipping those whose
// LayoutElement ignores layout). Horizontal and vertical groups place children in a row or
// column with spacing, padding and an alignment for leftover space; they may control the
// children's sizes (from their min/preferred/flexible sizes) and force children to expand
// into spare room. After changing a field at run time, call markLayoutDirty() on the
// object's RectTransform.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine::ui {


struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Where leftover space goes: the nine anchor points of a rectangle.
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
 public:
  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  [[nodiscard]] float minWidth() const override { return total_[0].min; }
  [[nodiscard]] float preferredWidth() const override { return total_[0].preferred; }
  [[nodiscard]] float flexibleWidth() const override { return total_[0].flexible; }
  [[nodiscard]] float minHeight() const override { return total_[1].min; }
  [[nodiscard]] float preferredHeight() const override { return total_[1].preferred; }
  [[nodiscard]] float flexibleHeight() const override { return total_[1].flexible; }

 protected:
  struct Totals {
    float min = 0, preferred = 0, flexible = 0;
  };
  void onEnable() override;
  void onDisable() override;

  void collectChildren();
  [[nodiscard]] RectTransform& rect() const { return *getComponent<RectTransform>(); }
  [[nodiscard]] float paddingAlong(int axis) const {
    return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  }
  [[nodiscard]] float alignmentOnAxis(int axis) const;
  [[nodiscard]] float startOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Puts a child `pos` from the parent's left (x) or top (y) edge, optionally sizing it.
  static void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void setChildAlongAxis(RectTransform& child, int axis, float pos);

  std::vector<RectTransform*> children_;
  Totals total_[2];
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

 protected:
  void calcAlongAxis(int axis, bool isVertical);
  void setChildrenAlongAxis(int axis, bool isVertical);

 private:
  void childSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void calculateLayoutInputHorizontal() override;
  void calculateLayoutInputVertical() override { calcAlongAxis(1, false); }
  void setLayoutHorizontal() override { setChildrenAlongAxis(0, false); }
  void setLayoutVertical() override { setChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void calculateLayoutInputHorizontal() override;
  void calculateLayoutInputVertical() override { calcAlongAxis(1, true); }
  void setLayoutHorizontal() override { setChildrenAlongAxis(0, true); }
  void setLayoutVertical() override { setChildrenAlongAxis(1, true); }
};

// Children in cells of one size, filling rows (or columns) from a start corner.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void calculateLayoutInputHorizontal() override;
  void calculateLayoutInputVertical() override;
  void setLayoutHorizontal() override;
  void setLayoutVertical() override;
};

}  // namespace engine::ui
