/*
 * Sets the progress mark for whatever enters the trigger, while pausing the song and dispatching
 * UseSkill also need the hit object to carry the Player tag.
 */
#include "gameplay/WinSkillUse.h"

#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "core/SoundManager.h"
#include "engine/scene/Contact.h"
#include "engine/scene/SceneObject.h"

void WinSkillUse::onTriggerEnter(const engine::Contact& other) {
  if (PlayerCenter* player = PlayerCenter::Instance()) player->gameToResultSeat = 1;
  const engine::SceneObject* hit = other.otherObject.get();
  if (!hit || !hit->compareTag("Player")) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioPause();
  EventCenter::Dispatch(EventEnum::UseSkill);
}
