/*
 * Plays the game's sounds through one song source, one source for each loaded effect clip, and
 * pooled sources for clips that must sound on their own. Init has to run first: it makes the song
 * source and the effects' parent object, then starts the load that fills audioSources clip by
 * clip. Song calls that are handed a clip stamp the outgoing one through GetUseTime before
 * replacing it, while calls that take a name fetch the clip from clipdata. Waits for callbacks and
 * for returns to the pool run as routines of this object.
 */
#include "core/SoundManager.h"

#include "core/IClipUseTimes.h"
#include "core/assets/AddressableHelper.h"
#include "core/pool/ObjectPool.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kChannel = "sound";

// The first `count` characters of a UTF-8 name (all of it when shorter), never cutting one
// character in two.
std::string_view leadingCharacters(std::string_view name, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < name.size() && taken < count; ++taken) {
    // Bytes of the form 10xxxxxx continue a character, so the loop below steps over them. For C3
    // A9 31 and a count of 1, end moves to 1, then to 2, and the result is the whole two-byte
    // character.
    ++end;
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
  }
  return name.substr(0, end);
}

}  // namespace

// --- start-up ------------------------------------------------------------------------------------

void SoundManager::Init() {
  if (initialised_) {
    engine::log::warn(kChannel, "Init called again; the sources are already made");
    return;
  }
  // Set before the components are added, so that a second call cannot make a second listener and
  // song source.
  initialised_ = true;
  object().addComponent<engine::AudioListener>();
  _audioSource = object().addComponent<engine::AudioSource>();
  effSoucesPar = world().createObject(std::string(kEffectParentName), &object());
  Initialize();
}

void SoundManager::Initialize() {
  // The clips arrive on later frames; the manager may in principle be gone by then.
  effectLoad_ = Vantor::AddressableHelper::LoadAssetsAsync<engine::AudioClip>(
      soundKey, [self = engine::Ref<SoundManager>(this)](const engine::AudioClipPtr& clip) {
        if (SoundManager* manager = self.get()) manager->CreateSoundSource(clip);
      });
}

// Runs once for each clip the load delivers. A missing clip, or a parent that is already gone, is
// passed over silently.
void SoundManager::CreateSoundSource(const engine::AudioClipPtr& clip) {
  engine::SceneObject* parent = effSoucesPar.get();
  if (!clip || !parent) return;
  // The clip's name is the key PlayOneShot looks up, so the first clip of a name stays. Testing
  // before addComponent avoids leaving an unused source on the parent.
  if (audioSources.contains(clip->name())) {
    engine::log::warn(kChannel, "a second effect clip named \"{}\" is ignored", clip->name());
    return;
  }
  // Each effect has its own source, so setting the start time of one does not disturb another.
  auto& source = parent->addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.setClip(clip);
  audioSources.emplace(clip->name(), engine::Ref<engine::AudioSource>(source));
}

// --- effects -------------------------------------------------------------------------------------

float SoundManager::OneShotScale(float value, bool isLevel) { return value < 2.0f && !isLevel ? 2.0f : value; }

void SoundManager::PlayOneShot(EnumSound sound_name, float value, bool isLevel, float time) {
  // The enum's name must equal the clip's name. An effect asked for before its clip has arrived is
  // skipped, not queued.
  const std::string_view key = EnumSoundName(sound_name);
  const auto found = audioSources.find(key);
  engine::AudioSource* source = found != audioSources.end() ? found->second.get() : nullptr;
  if (!source) {
    engine::log::debug(kChannel, "effect \"{}\" is not loaded; nothing plays", key);
    return;
  }
  source->setTime(time);
  // The lower bound of 0 matters for level sounds, whose negative values pass through OneShotScale
  // unchanged.
  source->playOneShot(source->clip(), std::max(0.0f, OneShotScale(value, isLevel)));
}

// --- the song source -----------------------------------------------------------------------------

engine::AudioSource* SoundManager::song() {
  engine::AudioSource* source = _audioSource.get();
  // The flag limits the warning to one, however often song calls come before Init.
  if (!source && !warnedNoSource_) {
    warnedNoSource_ = true;
    engine::log::warn(kChannel, "no song source yet: Init has not run");
  }
  return source;
}

void SoundManager::AudioPlay(engine::AudioClipPtr clip, bool isLoop) {
  engine::AudioSource* source = song();
  if (!source) return;
  // The stamp must come before setClip, because GetUseTime reads the clip the source holds at that
  // moment.
  GetUseTime();
  source->setClip(std::move(clip));
  source->setTime(0.0);
  source->setLoop(isLoop);
  source->play();
}

void SoundManager::AudioClipBenginTime(engine::AudioClipPtr clip, float time, bool isLoop) {
  engine::AudioSource* source = song();
  if (!source) return;
  GetUseTime();
  // The time comes in milliseconds and the source takes seconds: 1500 becomes 1.5. NaN and
  // infinity start at 0, and so never reach the clamp below.
  double start = std::isfinite(time) ? time / 1000.0 : 0.0;
  const double length = clip ? clip->lengthSeconds() : 0.0;
  // A start exactly at the end is accepted. With no clip the length is 0, so any other start is
  // clamped to 0: for a 90 s clip, 95000 ms gives 90 s, and -200 ms gives 0.
  if (start < 0.0 || start > length) {
    const double clamped = std::clamp(start, 0.0, length);
    engine::log::warn(kChannel, "start {} s is outside \"{}\" ({} s); starting at {} s", start,
                      clip ? clip->name() : std::string("no clip"), length, clamped);
    start = clamped;
  }
  source->setClip(std::move(clip));
  source->setTime(start);
  source->setLoop(isLoop);
  source->play();
}

void SoundManager::AudioPause() {
  if (engine::AudioSource* source = song()) source->pause();
}

void SoundManager::AudioUnPause() {
  if (engine::AudioSource* source = song()) source->unPause();
}

void SoundManager::AudioStop() {
  engine::AudioSource* source = song();
  if (!source) return;
  source->stop();
  // Stopping leaves the clip on the source, so it can still be stamped here.
  GetUseTime();
}

bool SoundManager::CheckNowPlay() const {
  const engine::AudioSource* source = _audioSource.get();
  return source && source->isPlaying();
}

void SoundManager::AudioPlay(std::string_view name, bool isLoop) {
  engine::AudioSource* source = song();
  if (!source) return;
  source->setClip(clipdata.audiodata(name));
  source->setLoop(isLoop);
  source->play();
}

void SoundManager::AudioSwitch(std::string_view name) {
  engine::AudioSource* source = song();
  if (!source) return;
  // The loop setting is not touched, so the new clip loops or not as the last call that set it
  // decided.
  if (source->isPlaying()) source->stop();
  source->setClip(clipdata.audiodata(name));
  source->play();
}

void SoundManager::AudioPlayer(std::string_view name, AudioCallBack callback) {
  AudioPlayer(name, std::move(callback), 0.0f);
}

void SoundManager::AudioPlayer(std::string_view name, AudioCallBack callback, float time) {
  engine::AudioSource* source = song();
  if (!source) return;
  engine::AudioClipPtr clip = clipdata.audiodata(name);
  // The length is read before the clip is moved into the source, which leaves the local pointer
  // empty.
  const double length = clip ? clip->lengthSeconds() : 0.0;
  source->setClip(std::move(clip));
  source->play();
  // The callback is timed from the clip's length, not from the source's state: a 2.5 s clip with
  // time 0.5 calls back after 3 s, even if the song was paused or replaced meanwhile. Without a
  // clip only the extra time is waited.
  startRoutine(AudioDelayedCallBack(static_cast<float>(length + time), std::move(callback)));
}

void SoundManager::AudioDelayPlay(std::string_view name, float time) {
  engine::AudioSource* source = song();
  if (!source) return;
  // The clip is put on the source at once and only play waits, so a clip set during the delay is
  // the one that starts.
  source->setClip(clipdata.audiodata(name));
  invoke("AudioDelayTime", time, [this] { AudioDelayTime(); });
}

void SoundManager::AudioDelayTime() {
  if (engine::AudioSource* source = song()) source->play();
}

engine::Routine SoundManager::AudioDelayedCallBack(float time, AudioCallBack callback) {
  co_await engine::wait::seconds(time);
  // An empty callback is allowed; the wait then simply ends.
  if (callback) callback();
}

void SoundManager::AudioInstantiate(engine::AudioClipPtr clip, float va, float time) {
  Vantor::ObjectPool* pool = Vantor::ObjectPool::Instance();
  // A pooled object is reused when there is one; it is switched on again and given a source if it
  // lacks one. Otherwise a new object is made under the same name.
  engine::SceneObject* pooled = pool ? pool->GetInPool(kPooledName) : nullptr;
  engine::AudioSource* source = nullptr;
  if (pooled) {
    pooled->setActive(true);
    source = &pooled->getOrAddComponent<engine::AudioSource>();
  } else {
    pooled = &world().createObject(std::string(kPooledName));
    source = &pooled->addComponent<engine::AudioSource>();
  }
  const double length = clip ? clip->lengthSeconds() : 0.0;
  source->playOnAwake = true;
  source->setVolume(va);
  source->setClip(std::move(clip));
  source->setTime(time);
  source->play();
  // The wait is the whole clip, whatever the start position.
  startRoutine(AudioFinish(static_cast<float>(length), engine::Ref<engine::SceneObject>(pooled)));
}

engine::Routine SoundManager::AudioFinish(float time, engine::Ref<engine::SceneObject> target) {
  co_await engine::wait::seconds(time);
  engine::SceneObject* done = target.get();
  // The object may have been destroyed during the wait, for instance with its scene, so it is held
  // by Ref and tested before going to the pool.
  if (!done || done->isDestroying()) co_return;
  if (Vantor::ObjectPool* pool = Vantor::ObjectPool::Instance()) pool->PutInPool(*done);
}

void SoundManager::AudioAtPoint(std::string_view name, glm::vec3 position) {
  engine::AudioSource::playClipAtPoint(world(), clipdata.audiodata(name), position, 1.0f);
}

void SoundManager::AudioSourceOther(engine::SceneObject& target, std::string_view name) {
  auto* source = target.getComponent<engine::AudioSource>();
  if (!source) {
    engine::log::warn(kChannel, "\"{}\" has no audio source to play \"{}\" on", target.name(), name);
    return;
  }
  source->setClip(clipdata.audiodata(name));
  source->play();
}

void SoundManager::CloseAudio() {
  // Stopping the routines drops AudioPlayer callbacks that are still waiting.
  stopAllRoutines();
  if (engine::AudioSource* source = song()) source->setClip(nullptr);
}

// --- use stamps ----------------------------------------------------------------------------------

core::IClipUseTimes* SoundManager::clipUseTimes() {
  engine::Component* owner = clipUseTimesOwner_.get();
  if (!owner || owner->isDestroying()) {
    // IClipUseTimes is an interface, so the result is cast across to its Component, which the Ref
    // can track. The scene is searched again only when the remembered owner is gone or being
    // destroyed; if none is found, both casts give null.
    owner = dynamic_cast<engine::Component*>(world().findFirst<core::IClipUseTimes>());
    clipUseTimesOwner_ = owner;
  }
  return dynamic_cast<core::IClipUseTimes*>(owner);
}

void SoundManager::GetUseTime() {
  const engine::AudioSource* source = _audioSource.get();
  const engine::AudioClipPtr clip = source ? source->clip() : nullptr;
  // With nothing on the song source there is nothing to stamp, as on the first play after Init.
  if (!clip) return;
  // Song clips are named by their song id; a shorter name is its own key.
  const std::string_view musicId = leadingCharacters(clip->name(), kSongIdLength);
  // Real time keeps running while game time is scaled or frozen, so stamps still show which clip
  // was used last.
  const auto now = static_cast<float>(world().time().realtimeSinceStartup());
  if (core::IClipUseTimes* times = clipUseTimes()) {
    times->SetClipUseTime(musicId, now);
  } else {
    engine::log::debug(kChannel, "no clip-use map: the stamp of \"{}\" is dropped", musicId);
  }
}
