// The release of idle song audio: every AUTO_CHECK_DELAY seconds of game time, each song clip
// that nobody uses and that left the song source more than RELEASE_TIME real seconds ago is
// freed, at most one per frame.
#include "content/MusicCenter.h"

#include "content/MusicClipInfo.h"
#include "content/SongClips.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

bool MusicCenter::IsUse(const MusicClipInfo& info) const {
  if (musicItem && info.MusicId == musicItem->musicId) return true;
  if (nextItem && info.MusicId == nextItem->musicId) return true;
  // The sound manager is looked up, not made: without one no clip is on a song source.
  const SoundManager* sound = world().findFirst<SoundManager>();
  const engine::AudioSource* source = sound ? sound->_audioSource.get() : nullptr;
  const engine::AudioClipPtr onSource = source ? source->clip() : nullptr;
  return onSource && SongLoader && SongLoader->HasClip(info.MusicId) && SongLoader->GetClip(info.MusicId) == onSource;
}

void MusicCenter::SetClipUseTime(std::string_view musicId, float realTime) {
  _clipUseTimeDictionary.insert_or_assign(std::string(musicId), realTime);
}

bool MusicCenter::TryGetClipLastUseTime(std::string_view musicId, float& lastUseTime) const {
  const auto it = _clipUseTimeDictionary.find(musicId);
  if (it == _clipUseTimeDictionary.end()) return false;
  lastUseTime = it->second;
  return true;
}

bool MusicCenter::NeedRelease(std::string_view musicId) const {
  float lastUse = 0;
  if (!TryGetClipLastUseTime(musicId, lastUse)) return false;
  return world().time().realtimeSinceStartup() - lastUse > RELEASE_TIME;
}

void MusicCenter::Release(const MusicClipInfo& info) {
  if (SongLoader) SongLoader->Release(info.MusicId);
  if (const auto it = _clipUseTimeDictionary.find(info.MusicId); it != _clipUseTimeDictionary.end()) {
    _clipUseTimeDictionary.erase(it);
  }
}

void MusicCenter::OpenSmartRelease() {
  if (_releaseCoroutine) stopRoutine(_releaseCoroutine);
  _releaseCoroutine = startRoutine(ReleaseLogic());
}

engine::Routine MusicCenter::ReleaseLogic() {
  while (true) {
    if (relese_clipInfos.empty()) {
      for (const auto& [id, info] : _clipInfos) relese_clipInfos.push_back(info);
    }
    // A copy: a record freed here must not move the walk.
    const auto snapshot = relese_clipInfos;
    for (const auto& info : snapshot) {
      if (!IsUse(*info) && NeedRelease(info->MusicId)) {
        Release(*info);
        co_await engine::wait::nextFrame();  // at most one clip a frame
      }
    }
    co_await engine::wait::seconds(AUTO_CHECK_DELAY);
  }
}
