#pragma once
// The Next button's glow: once started it grows to `targetScale` and fades out over `animTime`,
// over and over, until killed (also when its object goes).
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

namespace engine::ui {
class Image;
}

class MonoGameResultNextButtonLightEffect : public engine::Behaviour {
 public:
  // The fade's curve: slow for most of the pulse, then quickly out.
  [[nodiscard]] static float FadeCurve(float t);

  void BeginAnim();
  void KillAnim();

  [[nodiscard]] bool Running() const { return tween.isActive(); }

  float animTime = 1.2f;
  glm::vec3 targetScale{1.38f, 2, 1};

 protected:
  void onCreate() override;
  void onDestroy() override { KillAnim(); }

 private:
  engine::Ref<engine::ui::Image> image;
  engine::Color color_alpha{1, 1, 1, 0};
  engine::Tween tween;
  engine::Tween tween2;
};
