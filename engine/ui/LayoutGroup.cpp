/*
 * Measures a group's children and places them in a row, a column or a grid. Work runs in passes:
 * the horizontal measure collects children_, the measures fill total_ for each axis, and the
 * placing passes read both, so the horizontal measure has to come first. Positions are worked out
 * from the top-left corner with y growing downwards, and converted to anchored positions when a
 * child is written.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UiRoles.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// --- LayoutGroup -------------------------------------------------------------------------------

void LayoutGroup::onEnable() {
  if (auto* rt = getComponent<RectTransform>()) rt->markLayoutDirty();
}
void LayoutGroup::onDisable() {
  if (auto* rt = getComponent<RectTransform>()) rt->markLayoutDirty();
}

void LayoutGroup::collectChildren() {
  // Rebuilt from nothing in child order, which is also the order of placement. Inactive or dying
  // children and those that opt out take no space.
  children_.clear();
  SceneObject& self = object();
  for (size_t i = 0; i < self.childCount(); ++i) {
    SceneObject* child = self.child(i);
    if (!child->activeInHierarchy() || child->isDestroying()) continue;
    auto* rt = uiComponent<RectTransform>(*child);
    if (rt && !LayoutPass::ignoresLayout(*rt)) children_.push_back(rt);
  }
}

float LayoutGroup::alignmentOnAxis(int axis) const {
  // The nine alignments run row by row: value 5 gives 5 % 3 = 2, so 1.0 (right), and 5 / 3 = 1, so
  // 0.5 (middle).
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + paddingAlong(axis);
  const float available = rect().size()[axis];
  // With 200 available, padding of 10 on both sides and 100 required, 80 is left; centred, the
  // content starts at 10 + 40 = 50. A negative surplus makes the content spill over by the same
  // proportion.
  const float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  glm::vec2 sd = child.sizeDelta();
  sd[axis] = size;
  glm::vec2 ap = child.anchoredPosition();
  const glm::vec2 pivot = child.pivot();
  // Anchored y grows upwards while `pos` counts down from the top, hence the signs: pos 10, size
  // 40 and pivot 0.5 give -10 - 20 = -30. Both anchors sit on the top-left corner, so the size
  // delta is the size itself.
  ap[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
  child.set({0, 1}, {0, 1}, pivot, ap, sd);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos) {
  setChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

// --- Horizontal / vertical ---------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::childSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const Axis ax = axis == 0 ? Axis::Horizontal : Axis::Vertical;
  if (!control) {
    // A child whose size the group does not control is measured as it stands; equal minimum and
    // preferred sizes keep its slot from being squeezed.
    min = preferred = child.sizeDelta()[axis];
    flexible = 0.0f;
  } else {
    min = LayoutPass::minSize(child, ax);
    preferred = LayoutPass::preferredSize(child, ax);
    flexible = LayoutPass::flexibleSize(child, ax);
  }
  // Forced expansion gives a weight of at least 1 and keeps larger ones. For an uncontrolled child
  // it widens the slot, not the child.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis, bool isVertical) {
  // The vertical measure reuses this list.
  if (axis == 0) collectChildren();
  const float pad = paddingAlong(axis);
  // Starting from the padding means an empty group still reports its padding as its size.
  Totals t{pad, pad, 0.0f};
  // True when this axis runs across the stacking direction, such as the width of a column. There
  // the largest child decides; along the stack the sizes add up.
  const bool alongOther = isVertical != (axis == 1);
  for (RectTransform* child : children_) {
    float mn = 0, pref = 0, flex = 0;
    childSizes(*child, axis, mn, pref, flex);
    if (alongOther) {
      t.min = std::max(mn + pad, t.min);
      t.preferred = std::max(pref + pad, t.preferred);
      t.flexible = std::max(flex, t.flexible);
    } else {
      t.min += mn + spacing;
      t.preferred += pref + spacing;
      t.flexible += flex;
    }
  }
  // Each child added a gap after itself, but three children have only two gaps between them.
  if (!alongOther && !children_.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  // Keeps the range from minimum to preferred from turning negative where children prefer less
  // than their minimum.
  t.preferred = std::max(t.min, t.preferred);
  total_[axis] = t;
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis, bool isVertical) {
  const float size = rect().size()[axis];
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float align = alignmentOnAxis(axis);
  const bool alongOther = isVertical != (axis == 1);
  if (alongOther) {
    const float inner = size - paddingAlong(axis);
    for (RectTransform* child : children_) {
      float mn = 0, pref = 0, flex = 0;
      childSizes(*child, axis, mn, pref, flex);
      // With 100 inside the padding, a child of minimum 20 and preferred 60 gets 60, or the full
      // 100 if it is flexible.
      const float required = std::clamp(inner, mn, flex > 0 ? size : pref);
      const float start = startOffset(axis, required);
      if (control) {
        setChildAlongAxis(*child, axis, start, required);
      } else {
        // The child keeps its own size and is aligned within the slot it was given.
        setChildAlongAxis(*child, axis, start + (required - child->sizeDelta()[axis]) * align);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float flexMultiplier = 0.0f;
  const Totals& t = total_[axis];
  const float surplus = size - t.preferred;
  if (surplus > 0) {
    if (t.flexible == 0) {
      // Nothing can grow, so the whole block moves by the alignment. startOffset() adds the
      // padding itself, so it is taken off here.
      pos = startOffset(axis, t.preferred - paddingAlong(axis));
    } else {
      // Space left per unit of weight: 60 over a total of 3 gives 20, so a child of weight 2 grows
      // by 40.
      flexMultiplier = surplus / t.flexible;
    }
  }
  float minMaxLerp = 0.0f;
  // How far every child gets from minimum to preferred: totals of 100 and 200 in a size of 150
  // give 0.5. Padding and gaps are in both totals and cancel out. Below the minimum it stays 0 and
  // the children run past the end.
  if (t.min != t.preferred) minMaxLerp = std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f);
  for (RectTransform* child : children_) {
    float mn = 0, pref = 0, flex = 0;
    childSizes(*child, axis, mn, pref, flex);
    const float childSize = mn + (pref - mn) * minMaxLerp + flex * flexMultiplier;
    if (control) {
      setChildAlongAxis(*child, axis, pos, childSize);
    } else {
      setChildAlongAxis(*child, axis, pos + (childSize - child->sizeDelta()[axis]) * align);
    }
    // Advances by the slot, not by the child's own size, so uncontrolled children keep to the
    // computed spacing.
    pos += childSize + spacing;
  }
}

void HorizontalLayoutGroup::calculateLayoutInputHorizontal() { calcAlongAxis(0, false); }
void VerticalLayoutGroup::calculateLayoutInputHorizontal() { calcAlongAxis(0, true); }

// --- Grid --------------------------------------------------------------------------------------

void GridLayoutGroup::calculateLayoutInputHorizontal() {
  collectChildren();
  const int n = static_cast<int>(children_.size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    // The small slack stops a rounding error in an exact division from adding a column: 6 over 3
    // stays 2, while 7 over 3 gives 3.
    minColumns = preferredColumns = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
  } else {
    minColumns = 1;
    // Prefers a roughly square grid: 10 children ask for 4 columns, though one column is enough as
    // a minimum.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  const float pad = paddingAlong(0);
  // Counts one gap too many and takes it back: 3 cells of 100 with spacing 10 give 330 - 10 = 320,
  // plus padding.
  total_[0].min = pad + (cellSize.x + spacing.x) * minColumns - spacing.x;
  total_[0].preferred = pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x;
  total_[0].flexible = 0;
}

void GridLayoutGroup::calculateLayoutInputVertical() {
  const int n = static_cast<int>(children_.size());
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = std::max(1, constraintCount);
  } else {
    // Reads the current width, so the horizontal placing above this group has to be done before
    // the row count is right.
    const float width = rect().size().x;
    const int columns = std::max(1, static_cast<int>(std::floor((width - paddingAlong(0) + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(n / static_cast<float>(columns)));
  }
  const float height = paddingAlong(1) + (cellSize.y + spacing.y) * minRows - spacing.y;
  total_[1] = {height, height, 0};
}

void GridLayoutGroup::setLayoutHorizontal() {
  // Cells are sized here and placed with the vertical pass, once both axes are known.
  for (RectTransform* child : children_) {
    glm::vec2 sd = child->sizeDelta();
    sd.x = cellSize.x;
    child->set({0, 1}, {0, 1}, child->pivot(), child->anchoredPosition(), sd);
  }
}

void GridLayoutGroup::setLayoutVertical() {
  const int n = static_cast<int>(children_.size());
  // Also keeps the upper bounds of the clamps below at 1 or more.
  if (n == 0) return;
  const glm::vec2 size = rect().size();
  int countX = 1, countY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    countX = std::max(1, constraintCount);
    countY = static_cast<int>(std::ceil(n / static_cast<float>(countX) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    countY = std::max(1, constraintCount);
    countX = static_cast<int>(std::ceil(n / static_cast<float>(countY) - 0.001f));
  } else {
    // Cells that do not advance would divide by zero or less, so all children go on one line.
    countX = cellSize.x + spacing.x <= 0 ? n
                                         : std::max(1, static_cast<int>(std::floor((size.x - paddingAlong(0) + spacing.x + 0.001f) /
                                                                                   (cellSize.x + spacing.x))));
    countY = cellSize.y + spacing.y <= 0 ? n
                                         : std::max(1, static_cast<int>(std::floor((size.y - paddingAlong(1) + spacing.y + 0.001f) /
                                                                                   (cellSize.y + spacing.y))));
  }
  // The corner's low bit picks the right side and its high bit the bottom.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perMain = 0, actualX = 0, actualY = 0;
  if (startAxis == Axis::Horizontal) {
    perMain = countX;
    // Only cells in use count towards alignment: 2 children in a grid 5 columns wide are centred
    // as 2 columns, not 5.
    actualX = std::clamp(countX, 1, n);
    actualY = std::clamp(countY, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
  } else {
    perMain = countY;
    actualY = std::clamp(countY, 1, n);
    actualX = std::clamp(countX, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
  }
  const glm::vec2 required(actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y);
  const glm::vec2 start(startOffset(0, required.x), startOffset(1, required.y));
  for (int i = 0; i < n; ++i) {
    int x = 0, y = 0;
    if (startAxis == Axis::Horizontal) {
      x = i % perMain;
      y = i / perMain;
    } else {
      x = i / perMain;
      y = i % perMain;
    }
    // Mirrors within the used columns, so in 3 columns index 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    RectTransform& child = *children_[static_cast<size_t>(i)];
    glm::vec2 sd = cellSize;
    const glm::vec2 pivot = child.pivot();
    const glm::vec2 pos(start.x + (cellSize.x + spacing.x) * x, start.y + (cellSize.y + spacing.y) * y);
    // Writes both axes at once, with the same top-left anchors and flipped y as
    // setChildAlongAxis().
    child.set({0, 1}, {0, 1}, pivot, {pos.x + sd.x * pivot.x, -pos.y - sd.y * (1.0f - pivot.y)}, sd);
  }
}

}  // namespace engine::ui
