#pragma once
// How a screen-space canvas maps canvas units to pixels. With ScaleWithScreenSize the factor
// blends, in log space, between matching the reference width (match 0) and height (match 1),
// so a 540×960 window shows the 1080×1920 reference at 0.5.
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height
  float scaleFactor = 1.0f;         // ConstantPixelSize

  [[nodiscard]] float computeScale(glm::vec2 screen) const;

 private:
  // Every root canvas asks twice a frame (input and render stages) with the same window; the
  // log-space blend is kept with everything it was made from, so any change to a setting or
  // the window makes it anew.
  struct Inputs {
    ScaleMode mode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 reference{0.0f};
    float match = 0.0f;
    float factor = 0.0f;
    glm::vec2 screen{0.0f};
    bool operator==(const Inputs&) const = default;
  };
  [[nodiscard]] static float scaleFor(const Inputs& in);
  mutable Inputs lastInputs_;
  mutable float lastScale_ = 0.0f;  // 0: nothing kept yet
};

}  // namespace engine::ui
