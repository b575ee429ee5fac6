#pragma once
// Clips, WAV bytes and fixtures shared by the audio tests.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

// A sine of `frequency` Hz; every channel carries the same signal.
engine::AudioClipPtr tone(double frequency, double seconds, int rate = 44100, int channels = 1,
                          float amplitude = 0.5f);
// `frames` frames of one constant value (handy for reading gains straight off the mix).
engine::AudioClipPtr constant(float value, std::size_t frames, int rate = 44100, int channels = 1);
// A ramp 0, 1, 2, ... per frame (scaled by `step`), for checking interpolation and positions.
engine::AudioClipPtr ramp(std::size_t frames, float step, int rate = 44100);

struct WavSpec {
  std::uint16_t formatTag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 44100;
  std::uint16_t bits = 16;
  std::int32_t blockAlign = -1;  // -1: computed
  bool extensible = false;
  bool withFormat = true;
  bool withData = true;
  bool oddChunkFirst = false;  // a padded odd-sized chunk before "fmt "
};
// A WAV file around raw `data` bytes.
std::vector<std::uint8_t> wavBytes(const WavSpec& spec, const std::vector<std::uint8_t>& data);
std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples);
std::vector<std::uint8_t> float32(const std::vector<float>& samples);

// Bytes of tests/engine/audio/fixtures/<name>, found through LANEBEAT_SOURCE_DIR; empty (and a
// test failure) when missing.
std::vector<std::uint8_t> fixture(const std::string& name);

}  // namespace audio_test
