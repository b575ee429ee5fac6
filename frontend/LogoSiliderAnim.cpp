/*
 * Starts one tween at creation; loop count -1 keeps it swinging without end.
 */
#include "frontend/LogoSiliderAnim.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

void LogoSiliderAnim::onCreate() {
  engine::tween::scaleX(object().transform(), kNarrowest, kSwingSeconds).loops(-1, engine::LoopMode::Yoyo);
}
