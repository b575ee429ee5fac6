#pragma once
// The game's one audio manager, made at boot and kept until the app ends. It owns:
//   _audioSource   the song source on its own object: the run's music and every preview;
//   audioSources   one effect source per clip of the asset label "Sound", keyed by clip name,
//                  on the child "effSouce"; filled as the clips arrive after Init().
//
// Use stamps: whenever a song clip leaves the song source (AudioPlay(clip), AudioClipBenginTime)
// or the source is stopped (AudioStop), that clip's song id (the first five characters of its
// name, or the whole name when shorter) is stamped with the real time since start-up in the
// catalogue's clip-use map (core/IClipUseTimes.h). Nothing else stamps, pausing included.
//
// Effect volume (PlayOneShot): a sound that is not a level sound plays at scale 2 whenever its
// value is below 2; a level sound, or a value of 2 or more, plays at the value passed.
//
// Pending routines (AudioPlayer callbacks, AudioInstantiate returns to the pool) run on game
// time and die with CloseAudio(); AudioDelayPlay is a timed invocation that CloseAudio() keeps.
// Main thread only.
#include "core/ClipData.h"
#include "core/EnumSound.h"
#include "core/MonoSingleton.h"
#include "engine/assets/AssetHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace core {
class IClipUseTimes;
}

class SoundManager : public MonoSingleton<SoundManager> {
 public:
  using AudioCallBack = std::function<void()>;

  static constexpr std::string_view soundKey = "Sound";
  static constexpr std::string_view kEffectParentName = "effSouce";
  static constexpr std::string_view kPooledName = "eff2D";
  // Song clips are named by their song id of this many characters.
  static constexpr std::size_t kSongIdLength = 5;

  // Once, at boot: the listener, the song source, the "effSouce" child, and the start of the
  // effect load. Returns at once; a second call is logged and ignored.
  void Init();

  // --- effects ---------------------------------------------------------------------------------
  // Plays `sound_name` once on its effect source, from `time` seconds where the platform honours
  // it. An effect whose clip has not arrived (or never will) plays nothing.
  void PlayOneShot(EnumSound sound_name, float value, bool isLevel, float time);
  // The scale PlayOneShot plays at.
  [[nodiscard]] static float OneShotScale(float value, bool isLevel);

  // --- the song source -------------------------------------------------------------------------
  // Stamps the outgoing clip, then plays `clip` from 0.
  void AudioPlay(engine::AudioClipPtr clip, bool isLoop);
  // Stamps the outgoing clip, then plays `clip` from `time` milliseconds; a start outside the
  // clip is clamped into it (logged).
  void AudioClipBenginTime(engine::AudioClipPtr clip, float time, bool isLoop);
  void AudioPause();
  void AudioUnPause();
  // Stops, then stamps the clip that stays set.
  void AudioStop();
  [[nodiscard]] bool CheckNowPlay() const;

  // By built-in resource path (ClipData); none of these stamps.
  void AudioPlay(std::string_view name, bool isLoop);
  // Stops a playing song first; looping stays as it was.
  void AudioSwitch(std::string_view name);
  // Plays, then calls `callback` once after the clip's length (plus `time`) in game seconds.
  void AudioPlayer(std::string_view name, AudioCallBack callback);
  void AudioPlayer(std::string_view name, AudioCallBack callback, float time);
  // Sets the clip now and plays it after `time` game seconds.
  void AudioDelayPlay(std::string_view name, float time);
  // Plays `clip` at volume `va` from `time` seconds on a pooled "eff2D" object, which goes back
  // to the pool after the clip's full length.
  void AudioInstantiate(engine::AudioClipPtr clip, float va, float time);
  // A temporary positional sound at volume 1.
  void AudioAtPoint(std::string_view name, glm::vec3 position);
  // Plays the clip on `target`'s own audio source (logged and skipped when it has none).
  void AudioSourceOther(engine::SceneObject& target, std::string_view name);
  // Ends every pending routine and clears the song source's clip.
  void CloseAudio();

  // --- fields ----------------------------------------------------------------------------------
  std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> audioSources;
  ClipData clipdata;
  engine::Ref<engine::SceneObject> effSoucesPar;
  engine::Ref<engine::AudioSource> _audioSource;

 private:
  void Initialize();
  void CreateSoundSource(const engine::AudioClipPtr& clip);
  void GetUseTime();
  void AudioDelayTime();
  [[nodiscard]] engine::Routine AudioDelayedCallBack(float time, AudioCallBack callback);
  [[nodiscard]] engine::Routine AudioFinish(float time, engine::Ref<engine::SceneObject> target);
  // The song source, or nullptr (logged once) before Init().
  [[nodiscard]] engine::AudioSource* song();
  [[nodiscard]] core::IClipUseTimes* clipUseTimes();

  engine::AssetHandle effectLoad_;
  engine::Ref<engine::Component> clipUseTimesOwner_;
  bool initialised_ = false;
  bool warnedNoSource_ = false;
};
