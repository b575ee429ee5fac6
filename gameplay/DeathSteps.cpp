/*
 * Free functions without state of their own: they read and change the car and the run through the
 * singletons. LoseHitPoint only counts and tells whether the hit points ran out, so its caller has
 * to follow a true result with RunDeathSteps.
 */
#include "gameplay/DeathSteps.h"

#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BgTwoVibAndColor.h"
#include "gameplay/Role.h"
#include "platform/EnumDotData.h"

#include <cmath>

namespace death {

bool IsPlayer(const engine::Contact& other) {
  const engine::SceneObject* obj = other.otherObject.get();
  return obj && obj->compareTag("Player");
}

bool SkillActive() {
  const Role* role = Role::Instance();
  return role && role->isSkill;
}

// player_die is 1 while the car runs and RunDeathSteps sets it to 0. Without a Role this answers
// true, while SkillActive answers false.
bool CarAlive() {
  const Role* role = Role::Instance();
  return !role || std::fabs(role->player_die - 1) <= 0.001f;
}

void HarmFeedback(engine::World& world) {
  ConfigCenter* config = ConfigCenter::Instance();
  if (!config) return;
  if (config->IsHitEffict()) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(EnumSound::boom, 0.4f, false, 0);
  }
  if (config->IsVibration()) {
    if (engine::Haptics* haptics = world.service<engine::Haptics>()) haptics->vibrate();
  }
  if (config->IsScreenVibration()) {
    if (BgTwoVibAndColor* bg = BgTwoVibAndColor::Instance()) bg->OnVibBg();
  }
}

// With 1 hit point left, hp becomes 0 and the result is true. Without a PlayerCenter nothing is
// lost and the result is false.
bool LoseHitPoint() {
  PlayerCenter* player = PlayerCenter::Instance();
  if (!player) return false;
  player->hp -= 1;
  EventCenter::Dispatch(EventEnum::HPUI, -1);
  return player->hp <= 0;
}

void RunDeathSteps(bool fromBomb) {
  // Stored before onDied, whose handlers can then already read the loss.
  if (PlayerCenter* player = PlayerCenter::Instance()) player->gameResult = Vantor::EnumDotData::lose;
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioPause();
  Role* role = Role::Instance();
  if (fromBomb) {
    const float z = role ? role->transform().position().z : 0.0f;
    EventCenter::Dispatch(EventEnum::OnClearBoom, z);
  }
  if (role) {
    role->player_die = 0;
    role->isTouch = false;
    if (engine::AudioSource* skillSound = role->skillSound.get(); skillSound && skillSound->isPlaying()) {
      skillSound->stop();
    }
    role->onDied.invoke();
  }
}

}  // namespace death
