/*
 * Plays a short bump on two targets when OnVibBg is called through the static instance: a two-step
 * sequence moves the rectangle, and an expand tween on the moon starts the shrink tween when it
 * completes. Both parts kill their running tweens before starting again. startY is the resting
 * height they return to, read at creation and again by StartYSet.
 */
#include "gameplay/BgTwoVibAndColor.h"

#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void BgTwoVibAndColor::onCreate() {
  instance = this;
  if (!myrectT) myrectT = object().getComponent<engine::ui::RectTransform>();
  if (myrectT) startY = myrectT->anchoredPosition().y;
}

void BgTwoVibAndColor::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void BgTwoVibAndColor::StartYSet() {
  if (myrectT) startY = myrectT->anchoredPosition().y;
}

void BgTwoVibAndColor::easeOf(engine::Tween& tween, int ease, const engine::AnimationCurve& curve) const {
  if (ease > 0 && ease <= engine::kEaseCount) {
    tween.ease(static_cast<engine::Ease>(ease - 1));
  } else {
    // The curve is copied into the lambda because the tween samples it after this call has
    // returned.
    tween.ease([curve](float t) { return curve.evaluate(t); });
  }
}

void BgTwoVibAndColor::OnVibBg() {
  tw.kill();
  if (engine::ui::RectTransform* rect = myrectT.get()) {
    // Settling on the stored height, not the current one, keeps quick repeated hits from pushing
    // the rectangle upward.
    const float rest = startY;
    engine::Sequence bump = world().tweens().sequence(*this);
    bump.append(engine::tween::anchorPosY(*rect, rest + 1, 0.1f));
    bump.append(engine::tween::anchorPosY(*rect, rest, 0.06f));
    tw = bump.asTween();
  }
  tweenExpend.kill();
  tweenShrink.kill();
  engine::SceneObject* moon = yue.get();
  if (!moon) return;
  engine::Transform& t = moon->transform();
  tweenExpend = engine::tween::scale(t, 1.05f, moonExpendTime);
  easeOf(tweenExpend, ExpendEase, ExpendCurve);
  engine::Ref<BgTwoVibAndColor> self = this;
  tweenExpend.whenCompleted([self, moon = yue] {
    if (!self || !moon) return;
    self->tweenShrink = engine::tween::scale(moon->transform(), 1.0f, self->moonShrinkTime);
    self->easeOf(self->tweenShrink, self->ShrinkEase, self->ShrinkCurve);
  });
}
