/*
 * Pulses an image with two endless tweens of equal length, one for scale and one for colour;
 * without an Image on the object BeginAnim does nothing.
 */
#include "frontend/MonoGameResultNextButtonLightEffect.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

float MonoGameResultNextButtonLightEffect::FadeCurve(float t) {
  // At 0.8 of the time just 0.2 of the fade is done; the last fifth covers the rest.
  static const engine::AnimationCurve curve({{0, 0, 0.25f, 0.25f}, {0.8f, 0.2f, 0.25f, 4}, {1, 1, 4, 4}});
  return curve.evaluate(t);
}

void MonoGameResultNextButtonLightEffect::onCreate() {
  image = object().getComponent<engine::ui::Image>();
  if (image) {
    color_alpha = image->color();
    // Keeping the image's own red, green and blue makes the tween change opacity alone.
    color_alpha.a = 0;
  }
}

void MonoGameResultNextButtonLightEffect::BeginAnim() {
  if (!image) return;
  KillAnim();
  tween = engine::tween::scale(transform(), targetScale, animTime).ease(engine::Ease::OutQuad).loops(-1);
  tween2 = engine::tween::color(*image, color_alpha, animTime).ease(&FadeCurve).loops(-1);
}

void MonoGameResultNextButtonLightEffect::KillAnim() {
  if (tween.isActive()) tween.kill();
  if (tween2.isActive()) tween2.kill();
}
