/*
 * Stores its own transform, then starts one endless Yoyo shake on its scale.
 */
#include "devtools/DoAnimTest.h"

#include "engine/tween/TransformTweens.h"

void DoAnimTest::onStart() {
  trans = &transform();
  engine::tween::shakeScale(*trans, 1.0f, 0.15f, {.vibrato = 2.0f, .randomness = 20.0f, .fadeOut = true})
      .loops(-1, engine::LoopMode::Yoyo);
}
