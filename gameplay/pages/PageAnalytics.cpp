/*
 * Gathers the song's name and timing from the music and sound singletons and passes reports to the
 * analytics facade. The two senders do nothing when the facade is missing or set to another
 * scheme, so a page may call either without checking first. Event arguments are flat lists in
 * which each key is followed by its value.
 */
#include "gameplay/pages/PageAnalytics.h"

#include "content/MusicCenter.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace pages {

using namespace Vantor;

std::string SongName() {
  const MusicCenter* music = MusicCenter::Instance();
  return music && music->musicItem ? music->musicItem->musicName : std::string();
}

void GamePlayAction(EnumDotData action) {
  DiVudAdedure* dot = DiVudAdedure::Instance();
  if (!dot || dot->DotT() != DotType::shushu) return;
  dot->DoEventMultiple(EnumDotEvent::game_play, {EnumDotItem::action, action, EnumDotItem::music_name, SongName()});
}

void UeButton(EnumDotData button, EnumDotData view) {
  DiVudAdedure* dot = DiVudAdedure::Instance();
  if (!dot || dot->DotT() != DotType::pormel) return;
  dot->DoEventMultiple(EnumDotEvent::ue, {EnumDotItem::button, button, EnumDotItem::view_show, view});
}

std::vector<Vantor::DotObject> LostRunTimes() {
  const SoundManager* sound = SoundManager::Instance();
  const engine::AudioSource* song = sound ? sound->_audioSource.get() : nullptr;
  if (!song || !song->clip()) return {};
  // Seconds become milliseconds: a position of 12.5 s is reported as 12500.
  const float playedMs = static_cast<float>(song->time() * 1000.0);
  const float lengthMs = static_cast<float>(song->clip()->lengthSeconds() * 1000.0);
  return {EnumDotData::level_time, playedMs, EnumDotData::music_time, lengthMs};
}

}  // namespace pages
