#include "engine/audio/MixerCore.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr std::size_t kHistorySize = 2 * SpectrumAnalyzer::kMaxBins;

// Frames of a decoded clip, read in place.
struct DecodedFrames {
  const float* data;
  std::size_t channels;
  std::size_t count;
  const float* frame(std::size_t index) const { return data + index * channels; }
  FrameRun run(std::size_t /*index*/) const { return {data, 0, count}; }
};

// The one interpolation every path makes, so they all give the same samples.
float lerp(float from, float to, float weight) { return from + (to - from) * weight; }

// At the output rate, from a whole frame on (a song played from its start), the interpolation
// weight stays 0, so each output frame is one clip frame: a plain scaled add the compiler
// vectorises. Interpolating with a weight of 0 gives the same sums, as the mix and the tap start
// from +0. Expects `position` below run.end - 1.
template <bool Stereo, bool Tapped>
std::size_t addWholeFrames(const FrameRun& run, double& position, float gain, std::span<float> out,
                           float* tap, std::size_t i) {
  constexpr std::size_t channels = Stereo ? 2 : 1;
  const auto index = static_cast<std::size_t>(position);
  const std::size_t count = std::min(out.size() / 2 - i, run.end - 1 - index);
  const float* from = run.data + (index - run.first) * channels;
  float* mixed = out.data() + 2 * i;
  for (std::size_t k = 0; k < count; ++k) {
    const float left = from[k * channels];
    const float right = Stereo ? from[k * channels + 1] : left;
    mixed[2 * k] += left * gain;
    mixed[2 * k + 1] += right * gain;
    if constexpr (Tapped) tap[i + k] += left * gain;
  }
  position += static_cast<double>(count);
  return i + count;
}

// Adds output frames from `i` on while both frames interpolated between lie inside `run`: the
// bulk of every block, so it is kept free of the checks for the clip's end, a loop, the layout
// and the stream that the frame-by-frame path makes. The arithmetic is the same as there, so
// the samples are too. Returns the first output frame not added.
template <bool Stereo, bool Tapped>
std::size_t addRun(FrameRun run, double& position, double step, float gain, std::span<float> out,
                   float* tap, std::size_t i) {
  constexpr std::size_t channels = Stereo ? 2 : 1;
  // Below this, the frame after the one at `at` is in the run too.
  const auto last = static_cast<double>(run.end - 1);
  if (step == 1.0 && position < last && position == std::floor(position))
    return addWholeFrames<Stereo, Tapped>(run, position, gain, out, tap, i);
  const std::size_t outFrames = out.size() / 2;
  float* mixed = out.data();
  double at = position;  // a local, so the stores to `out` do not make it be stored and reloaded
  for (; i < outFrames && at < last; ++i) {
    const auto index = static_cast<std::size_t>(at);
    const auto frac = static_cast<float>(at - static_cast<double>(index));
    const float* here = run.data + (index - run.first) * channels;
    const float* there = here + channels;
    const float left = lerp(here[0], there[0], frac);
    const float right = Stereo ? lerp(here[1], there[1], frac) : left;
    mixed[2 * i] += left * gain;
    mixed[2 * i + 1] += right * gain;
    if constexpr (Tapped) tap[i] += left * gain;
    at += step;
  }
  position = at;
  return i;
}

using AddRun = std::size_t (*)(FrameRun, double&, double, float, std::span<float>, float*, std::size_t);

AddRun addRunFor(bool stereo, bool tapped) {
  if (stereo) return tapped ? addRun<true, true> : addRun<true, false>;
  return tapped ? addRun<false, true> : addRun<false, false>;
}

// Adds one clip into `out` (interleaved stereo) with linear interpolation, moving `position`
// (clip frames) by `step` per output frame. Mono is spread to both channels. Returns true when
// a non-looping clip has run out. `frames` hands out a frame's samples, valid until the next call.
template <class Frames>
bool renderLayer(const AudioClip& clip, Frames& frames, double& position, double step, bool loop,
                 float gain, std::span<float> out, float* tap) {
  const std::size_t count = clip.sampleCount();
  if (count == 0) return true;
  const double end = static_cast<double>(count);
  const bool stereo = clip.channels() == 2;
  const AddRun addRunOf = addRunFor(stereo, tap != nullptr);
  const std::size_t outFrames = out.size() / 2;
  std::size_t i = 0;
  while (i < outFrames) {
    if (position >= end) {
      if (!loop) return true;
      position = std::fmod(position, end);
    }
    const auto index = static_cast<std::size_t>(position);
    FrameRun run = frames.run(index);
    run.end = std::min(run.end, count);
    const std::size_t added = addRunOf(run, position, step, gain, out, tap, i);
    if (added != i) {
      i = added;
      continue;
    }
    // The last frame of the clip or of what the stream holds: the neighbour needs a look.
    const auto frac = static_cast<float>(position - static_cast<double>(index));
    // A loop blends its last frame into its first; a one-time clip holds its last frame.
    const std::size_t next = index + 1 < count ? index + 1 : (loop ? 0 : index);
    const float* here = frames.frame(index);
    const float here0 = here[0];
    const float here1 = stereo ? here[1] : here0;
    const float* there = frames.frame(next);
    const float left = lerp(here0, there[0], frac);
    const float right = stereo ? lerp(here1, there[1], frac) : left;
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    if (tap != nullptr) tap[i] += left * gain;
    position += step;
    ++i;
  }
  if (position >= end) {
    if (!loop) return true;
    position = std::fmod(position, end);
  }
  return false;
}

// A streamed clip reads through its stream (one made with the voice or one-shot); without one it
// is silent.
bool renderClip(const AudioClip& clip, ClipStream* stream, double& position, double step, bool loop,
                float gain, std::span<float> out, float* tap) {
  if (clip.streamed()) {
    if (stream == nullptr || stream->clip() != &clip) return true;
    return renderLayer(clip, *stream, position, step, loop, gain, out, tap);
  }
  DecodedFrames frames{clip.interleaved().data(), static_cast<std::size_t>(clip.channels()),
                       clip.sampleCount()};
  return renderLayer(clip, frames, position, step, loop, gain, out, tap);
}

double stepFor(const AudioClip& clip, float pitch) {
  return static_cast<double>(pitch) * clip.frequency() / MixerCore::kSampleRate;
}

}  // namespace

MixerCore::MixerCore() : limiter_(kSampleRate), output_(kHistorySize) {}

std::uint32_t MixerCore::allocate() {
  std::uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index] = VoiceSlot{};
  slots_[index].used = true;
  return index;
}

void MixerCore::release(std::uint32_t slot) {
  slots_[slot] = VoiceSlot{};
  free_.push_back(slot);
}

std::size_t MixerCore::temporaryCount() const {
  return static_cast<std::size_t>(std::count_if(
      slots_.begin(), slots_.end(), [](const VoiceSlot& s) { return s.used && s.temporary; }));
}

std::size_t MixerCore::sounding() const {
  std::size_t count = 0;
  for (const VoiceSlot& s : slots_) {
    if (!s.used || s.paused) continue;
    count += (s.playing ? 1 : 0) + s.oneShots.size();
  }
  return count;
}

float MixerCore::distanceGain(const VoiceSlot& voice) const {
  if (!voice.worldPosition) return 1.0f;
  const float distance = glm::length(*voice.worldPosition - listener);
  if (!(distance < kMaxDistance)) return 0.0f;
  return distance <= kMinDistance ? 1.0f : kMinDistance / distance;
}

void MixerCore::mixVoice(VoiceSlot& voice, std::span<float> out) {
  const std::size_t frames = out.size() / 2;
  float* tap = nullptr;
  if (voice.history) {
    tap_.assign(frames, 0.0f);
    tap = tap_.data();
  }
  if (!voice.paused) {
    const float gain = voice.volume * distanceGain(voice);
    if (voice.playing && voice.clip) {
      if (renderClip(*voice.clip, voice.stream.get(), voice.position,
                     stepFor(*voice.clip, voice.pitch), voice.loop, gain, out, tap)) {
        voice.playing = false;
        voice.position = 0.0;
      }
    } else {
      voice.playing = false;
    }
    std::erase_if(voice.oneShots, [&](OneShot& shot) {
      return renderClip(*shot.clip, shot.stream.get(), shot.position,
                        stepFor(*shot.clip, voice.pitch), false, gain * shot.scale, out, tap);
    });
  }
  if (tap != nullptr) voice.history->push(std::span<const float>(tap, frames));
}

void MixerCore::mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  const auto stereo = out.first(out.size() - out.size() % 2);
  std::lock_guard lock(mutex);
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    VoiceSlot& voice = slots_[i];
    if (!voice.used) continue;
    mixVoice(voice, stereo);
    if (voice.temporary && voice.silent()) release(i);
  }
  limiter_.process(stereo);
  output_.push(stereo, 2);  // channel 0
  framesMixed += stereo.size() / 2;
}

bool MixerCore::spectrum(std::optional<std::uint32_t> voice, std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (!SpectrumAnalyzer::isValidBinCount(out.size())) {
    log::warn("audio", "spectrum of {} bins refused: a power of two from {} to {} is needed",
              out.size(), SpectrumAnalyzer::kMinBins, SpectrumAnalyzer::kMaxBins);
    return false;
  }
  std::lock_guard analyzerLock(analyzerMutex_);
  auto found = analyzers_.find(out.size());
  if (found == analyzers_.end())
    found = analyzers_.emplace(out.size(), SpectrumAnalyzer(out.size())).first;
  SpectrumAnalyzer& analyzer = found->second;
  std::vector<float> samples(analyzer.windowSize());
  {
    std::lock_guard lock(mutex);
    if (!voice) {
      output_.latest(samples);
    } else {
      VoiceSlot& slot = slots_[*voice];
      // Voices are recorded from their first read on; until then they read as silence.
      if (!slot.history) slot.history = std::make_unique<SampleHistory>(kHistorySize);
      slot.history->latest(samples);
    }
  }
  analyzer.analyze(samples, out);
  return true;
}

}  // namespace engine::detail
