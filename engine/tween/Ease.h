#pragma once
// Easing: maps the linear progress of a tween loop (0..1) to the eased progress. Every built-in
// ease returns exactly 0 at 0 and exactly 1 at 1; back and elastic overshoot in between.
#include <functional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// A curve used in place of a built-in ease (an animation curve, for instance).
using EaseCurve = std::function<float(float)>;

[[nodiscard]] float applyEase(Ease ease, float t);
[[nodiscard]] std::string_view easeName(Ease ease);

}  // namespace engine
