/*
 * Fits an object's own rectangle to the size LayoutPass reports, one axis per call, and asks for a
 * new layout when the component is enabled.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
void fit(RectTransform* rt, Axis axis, ContentSizeFitter::FitMode mode) {
  if (!rt || mode == ContentSizeFitter::FitMode::Unconstrained) return;
  const float size = mode == ContentSizeFitter::FitMode::MinSize ? LayoutPass::minSize(*rt, axis)
                                                                 : LayoutPass::preferredSize(*rt, axis);
  // An exact compare skips the write when the size already matches, so a settled rectangle is not
  // set again on later passes.
  if (rt->size()[axis == Axis::Horizontal ? 0 : 1] != size) rt->setSizeWithCurrentAnchors(axis, size);
}
}  // namespace

void ContentSizeFitter::setLayoutHorizontal() { fit(getComponent<RectTransform>(), Axis::Horizontal, horizontalFit); }
void ContentSizeFitter::setLayoutVertical() { fit(getComponent<RectTransform>(), Axis::Vertical, verticalFit); }

void ContentSizeFitter::onEnable() {
  if (auto* rt = getComponent<RectTransform>()) rt->markLayoutDirty();
}

}  // namespace engine::ui
