#pragma once
// Sizes an element asks of the layout group above it; negative values leave the decision
// to the element's other sources (images, texts, nested groups). After changing a value at
// run time, call markLayoutDirty() on the element's RectTransform.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

class LayoutElement final : public Component, public LayoutSource {
 public:
  bool ignoreLayout = false;
  float minWidthValue = -1, minHeightValue = -1;
  float preferredWidthValue = -1, preferredHeightValue = -1;
  float flexibleWidthValue = -1, flexibleHeightValue = -1;
  int priority = 1;

  [[nodiscard]] float minWidth() const override { return minWidthValue; }
  [[nodiscard]] float preferredWidth() const override { return preferredWidthValue; }
  [[nodiscard]] float flexibleWidth() const override { return flexibleWidthValue; }
  [[nodiscard]] float minHeight() const override { return minHeightValue; }
  [[nodiscard]] float preferredHeight() const override { return preferredHeightValue; }
  [[nodiscard]] float flexibleHeight() const override { return flexibleHeightValue; }
  [[nodiscard]] int layoutPriority() const override { return priority; }
};

}  // namespace engine::ui
