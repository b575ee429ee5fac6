#pragma once
// Internal to the audio module: the state AudioMixer and AudioVoice share, and the mixing loop.
// Every member below `mutex` is guarded by it; the device thread holds it for one block at a
// time, the main thread for each voice call.
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipStream.h"
#include "engine/audio/SampleHistory.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/audio/SpectrumAnalyzer.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace engine::detail {

// A clip sounding once on top of a voice's own clip.
struct OneShot {
  AudioClipPtr clip;
  double position = 0.0;  // clip frames
  float scale = 1.0f;
  std::unique_ptr<ClipStream> stream;  // for a streamed clip
};

struct VoiceSlot {
  bool used = false;
  bool temporary = false;  // owned by the mixer, freed when silent
  AudioClipPtr clip;
  std::unique_ptr<ClipStream> stream;  // for a streamed clip, made with it
  double position = 0.0;  // clip frames
  bool playing = false;
  bool paused = false;
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  std::vector<OneShot> oneShots;
  std::optional<glm::vec3> worldPosition;  // set for positional voices
  std::unique_ptr<SampleHistory> history;  // channel 0 of this voice, once someone reads it

  bool silent() const { return !playing && oneShots.empty(); }
};

class MixerCore {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr std::size_t kMaxOneShotsPerVoice = 32;
  static constexpr std::size_t kMaxTemporaryVoices = 64;
  // Inverse-distance falloff: full volume within kMinDistance, silent beyond kMaxDistance.
  static constexpr float kMinDistance = 1.0f;
  static constexpr float kMaxDistance = 500.0f;

  MixerCore();

  // Locks; fills interleaved stereo.
  void mix(std::span<float> out);

  // Expect `mutex` held.
  std::uint32_t allocate();
  void release(std::uint32_t slot);
  VoiceSlot& slot(std::uint32_t index) { return slots_[index]; }
  std::size_t temporaryCount() const;
  std::size_t sounding() const;

  // Locks both mutexes; `voice` empty means the master output.
  bool spectrum(std::optional<std::uint32_t> voice, std::span<float> out);

  std::mutex mutex;
  glm::vec3 listener{0.0f};
  std::uint64_t framesMixed = 0;

 private:
  float distanceGain(const VoiceSlot& voice) const;
  void mixVoice(VoiceSlot& voice, std::span<float> out);

  std::vector<VoiceSlot> slots_;
  std::vector<std::uint32_t> free_;
  SoftLimiter limiter_;
  SampleHistory output_;
  std::vector<float> tap_;

  std::mutex analyzerMutex_;  // taken before `mutex`, never while holding it
  std::map<std::size_t, SpectrumAnalyzer> analyzers_;
};

}  // namespace engine::detail
