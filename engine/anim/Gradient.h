#pragma once
// A colour over 0..1 from separate colour and alpha keys. Blend interpolates between the
// keys on either side; Fixed takes the first key at or after the time, so each key's colour
// fills the stretch leading up to it. Outside the keys the nearest key holds.
#include "engine/render/Color.h"

#include <vector>

namespace engine {

struct GradientColorKey {
  Color color;  // its alpha is ignored; alpha comes from the alpha keys
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
 public:
  // Opaque white.
  Gradient() = default;
  // Keys are ordered by time and their times clamped into 0..1; non-finite keys are dropped
  // with a log line. No colour keys means white, no alpha keys means opaque.
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  [[nodiscard]] const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  [[nodiscard]] const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  [[nodiscard]] GradientMode mode() const { return mode_; }
  void setMode(GradientMode mode) { mode_ = mode; }

  [[nodiscard]] Color evaluate(float time) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
