/*
 * Builds the input for the audio tests: synthetic clips with predictable samples, WAV files
 * assembled byte by byte, and fixture files read from the source tree. The sample packers produce
 * the data bytes that wavBytes wraps in headers, and all multi-byte numbers pass through the same
 * little-endian writers. A WavSpec can leave out chunks or carry values that contradict each
 * other, and these are written as given, so decoders can be tested on bad headers.
 */
#include "AudioTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

namespace audio_test {
namespace {

// Low byte first, as WAV requires: 0x1234 becomes 34 12 whatever the host's byte order.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  // Copies exactly four characters and no terminator, so shorter tags must be padded, as in "fmt
  // ".
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

engine::AudioClipPtr tone(double frequency, double seconds, int rate, int channels, float amplitude) {
  // Rounds, because a product just below a whole number would lose a frame if cut off.
  const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    // The phase is computed from the frame index instead of being added up, so rounding errors do
    // not build up over a long tone.
    const auto value = static_cast<float>(
        amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
    for (int c = 0; c < channels; ++c)
      samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = value;
  }
  return engine::AudioClip::create("tone", rate, channels, std::move(samples));
}

engine::AudioClipPtr constant(float value, std::size_t frames, int rate, int channels) {
  return engine::AudioClip::create("constant", rate, channels,
                                   std::vector<float>(frames * static_cast<std::size_t>(channels), value));
}

engine::AudioClipPtr ramp(std::size_t frames, float step, int rate) {
  std::vector<float> samples(frames);
  // A sample's value reveals its frame: with a step of 0.25, frame 3 holds 0.75. Nothing limits
  // the values to 1.
  for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) * step;
  return engine::AudioClip::create("ramp", rate, 1, std::move(samples));
}

std::vector<std::uint8_t> wavBytes(const WavSpec& spec, const std::vector<std::uint8_t>& data) {
  // The body is built first because the RIFF size in front of it is not known until all chunks are
  // written.
  std::vector<std::uint8_t> body;
  putTag(body, "WAVE");
  if (spec.oddChunkFirst) {
    putTag(body, "LIST");
    // The size excludes the pad byte, so a reader that steps by the size alone lands one byte
    // early on the next chunk.
    putU32(body, 3);
    body.insert(body.end(), {'a', 'b', 'c', 0});  // three bytes plus the pad byte
  }
  if (spec.withFormat) {
    putTag(body, "fmt ");
    // The extensible form has 24 bytes more: a two-byte extension size and the 22 bytes it
    // announces.
    putU32(body, spec.extensible ? 40 : 16);
    putU16(body, spec.extensible ? 0xFFFE : spec.formatTag);
    putU16(body, spec.channels);
    putU32(body, spec.rate);
    // A negative blockAlign asks for the derived value, for example 2 channels * 16 bits / 8 = 4.
    // Zero or more is written as given, even if it contradicts the other fields.
    const auto align = static_cast<std::uint16_t>(
        spec.blockAlign >= 0 ? spec.blockAlign : spec.channels * spec.bits / 8);
    putU32(body, spec.rate * align);
    putU16(body, align);
    putU16(body, spec.bits);
    if (spec.extensible) {
      putU16(body, 22);
      putU16(body, spec.bits);
      // Speaker mask: front centre for mono, otherwise front left and right.
      putU32(body, spec.channels == 1 ? 0x4 : 0x3);
      putU16(body, spec.formatTag);  // the GUID's first two bytes carry the plain tag
      const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
      body.insert(body.end(), std::begin(rest), std::end(rest));
    }
  }
  if (spec.withData) {
    putTag(body, "data");
    putU32(body, static_cast<std::uint32_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
  }
  std::vector<std::uint8_t> out;
  putTag(out, "RIFF");
  // Counts "WAVE" and the chunks but not the eight bytes of tag and size. Plain PCM with 4 data
  // bytes gives 4 + 24 + 12 = 40 in a file of 48 bytes.
  putU32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  // The cast keeps the bit pattern, so -1 is written as FF FF.
  for (std::int16_t value : samples) putU16(out, static_cast<std::uint16_t>(value));
  return out;
}

std::vector<std::uint8_t> float32(const std::vector<float>& samples) {
  std::vector<std::uint8_t> out;
  for (float value : samples) {
    std::uint32_t bits = 0;
    // Copies the float's bits without converting its value. putU32 then fixes their byte order.
    std::memcpy(&bits, &value, sizeof(bits));
    putU32(out, bits);
  }
  return out;
}

std::vector<std::uint8_t> fixture(const std::string& name) {
  // ctest sets the variable; a suite run by hand falls back to the tree it was built from.
  const char* root = std::getenv("LANEBEAT_SOURCE_DIR");
  if (root == nullptr) root = LANEBEAT_SOURCE_TREE;
  const std::string path = std::string(root) + "/tests/engine/audio/fixtures/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Marks the test as failed but does not stop it, so callers go on with an empty vector. The
    // fatal macros cannot be used in a function that returns a value.
    ADD_FAILURE() << "missing fixture " << path;
    return {};
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace audio_test
