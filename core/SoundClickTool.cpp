/*
 * Plays the chosen click sound through SoundManager, if one exists.
 */
#include "core/SoundClickTool.h"

#include "core/SoundManager.h"

void SoundClickTool::PlayClick() const {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(clickSound, SoundValue, false, 0.0f);
}
