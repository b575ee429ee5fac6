/*
 * The outcome is read once at the start and decides which of two repeating triggers runs and which
 * sound is played. Each repeat is registered under a name, and disabling the object cancels it by
 * that name.
 */
#include "frontend/ResultRoleAnim.h"

#include "core/PlayerCenter.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

void ResultRoleAnim::onStart() {
  anim = object().getComponent<engine::Animator>();
  const PlayerCenter* player = PlayerCenter::Instance();
  // Without a player centre the result counts as a loss.
  const bool won = player && player->gameResult == Vantor::EnumDotData::win;
  const engine::Ref<ResultRoleAnim> self(this);
  if (won) {
    invokeRepeating("OnWinAnim", 0, kWinPeriod, [self] {
      if (self) self->OnWinAnim();
    });
  } else {
    invokeRepeating("OnFailAnim", 0, kFailPeriod, [self] {
      if (self) self->OnFailAnim();
    });
  }
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayOneShot(won ? EnumSound::win : EnumSound::fail, 1, false, 0);
  }
}

void ResultRoleAnim::OnWinAnim() {
  if (anim) anim->setTrigger("win");
}

void ResultRoleAnim::OnFailAnim() {
  if (anim) anim->setTrigger("fail");
}

// Which repeat was started is not remembered, so both names are cancelled; they must match those
// used in onStart.
void ResultRoleAnim::onDisable() {
  cancelInvoke("OnWinAnim");
  cancelInvoke("OnFailAnim");
}
