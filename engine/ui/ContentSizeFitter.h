#pragma once
// Sizes its own rectangle to the min or preferred size its object reports (a layout group,
// a text), per axis. It runs before the layout group on the same object.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

class LayoutSelfController : public LayoutController {};

class ContentSizeFitter : public Component, public LayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void setLayoutHorizontal() override;
  void setLayoutVertical() override;

 protected:
  void onEnable() override;
};

}  // namespace engine::ui
