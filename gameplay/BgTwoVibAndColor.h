#pragma once
// The background's hit bump: the sky rectangle jumps up one unit and settles, and the moon
// picture swells to 1.05 and back. StartYSet() records the resting height when the run starts.
#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

class BgTwoVibAndColor : public engine::Behaviour {
 public:
  [[nodiscard]] static BgTwoVibAndColor* Instance() { return instance.get(); }

  engine::Ref<engine::ui::RectTransform> myrectT;
  float startY = 0;
  engine::Ref<engine::SceneObject> yue;  // the moon
  engine::Tween tw;
  float moonExpendTime = 0.083f;
  float moonShrinkTime = 0.083f;
  // 0 uses the curve below; n > 0 is the built-in ease engine::Ease(n - 1).
  int ExpendEase = 0;
  int ShrinkEase = 0;
  engine::AnimationCurve ExpendCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
  engine::AnimationCurve ShrinkCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
  engine::Tween tweenExpend;
  engine::Tween tweenShrink;

  void OnVibBg();
  void StartYSet();

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void easeOf(engine::Tween& tween, int ease, const engine::AnimationCurve& curve) const;
  static inline engine::Ref<BgTwoVibAndColor> instance;
};
