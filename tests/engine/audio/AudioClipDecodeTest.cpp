/*
 * Decodes MP3 and WAV bytes and checks the resulting clips: rate, channels, length, sample values
 * and, for tones, the pitch. MP3 input comes from fixture files, while WAV input is built in
 * memory from a WavSpec so single header fields can be set wrong. Failures must leave a reason in
 * the result and a line in the log, which the tests read through a capture opened before the
 * decode. The last two tests bypass the decoders and check what AudioClip::create accepts and
 * repairs.
 */
#include "AudioTestSignals.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace engine {
namespace {

using audio_test::fixture;
using audio_test::WavSpec;
using audio_test::wavBytes;

// Tolerance for clip lengths, about 16.7 ms or 735 samples at 44100 Hz. An MP3 frame of 1152
// samples lasts about 26 ms at that rate, so a whole extra or lost frame fails the check.
constexpr double kOneFrame = 1.0 / 60.0;

// Cycles of a signal counted by upward zero crossings, for telling which tone came out.
double crossingsPerSecond(const AudioClip& clip, int channel) {
  int crossings = 0;
  // Starts at 1 because each step looks back one sample. A sample of exactly zero counts once, on
  // arrival from below, since the following step no longer sees a negative predecessor.
  for (std::size_t i = 1; i < clip.sampleCount(); ++i)
    if (clip.sample(i - 1, channel) < 0.0f && clip.sample(i, channel) >= 0.0f) ++crossings;
  return crossings / clip.lengthSeconds();
}

TEST(Mp3Decode, MonoFixtureHasItsLengthRateAndTone) {
  const auto bytes = fixture("tone440-mono-44k.mp3");
  const auto result = decodeMp3(bytes, "tone440");
  ASSERT_TRUE(result) << result.error;
  const AudioClip& clip = *result.clip;
  EXPECT_EQ(clip.name(), "tone440");
  EXPECT_EQ(clip.frequency(), 44100);
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_NEAR(clip.lengthSeconds(), 0.5, kOneFrame);
  EXPECT_EQ(clip.interleaved().size(), clip.sampleCount());
  // A 440 Hz tone of half a second has about 220 crossings, so the tolerance of 10 Hz allows
  // roughly five too many or too few.
  EXPECT_NEAR(crossingsPerSecond(clip, 0), 440.0, 10.0);
}

TEST(Mp3Decode, StereoFixtureAtAnotherRate) {
  const auto bytes = fixture("tone1k-stereo-22k.mp3");
  // Goes through decodeAudio, not decodeMp3, so the format has to be recognised from the bytes
  // too.
  const auto result = decodeAudio(bytes, "tone1k");
  ASSERT_TRUE(result) << result.error;
  const AudioClip& clip = *result.clip;
  EXPECT_EQ(clip.frequency(), 22050);
  EXPECT_EQ(clip.channels(), 2);
  EXPECT_NEAR(clip.lengthSeconds(), 0.75, kOneFrame);
  // sampleCount counts frames, so two channels give twice as many interleaved values.
  EXPECT_EQ(clip.interleaved().size(), 2 * clip.sampleCount());
  // Measures the second channel, so a decoder that fills just the first one fails here.
  EXPECT_NEAR(crossingsPerSecond(clip, 1), 1000.0, 20.0);
}

TEST(Mp3Decode, SkipsAnId3TagInFront) {
  const auto plain = fixture("tone440-mono-44k.mp3");
  // ID3v2.4 header with a syncsafe size of 200, then 200 bytes of tag body.
  std::vector<std::uint8_t> tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 72};
  // A syncsafe size uses seven bits per byte: 1 * 128 + 72 = 200. The body must have exactly that
  // length for the MP3 data to start where the header says.
  tagged.resize(tagged.size() + 200, 0);
  tagged.insert(tagged.end(), plain.begin(), plain.end());
  const auto result = decodeMp3(tagged, "tagged");
  ASSERT_TRUE(result) << result.error;
  // An equal count shows the tag was skipped without being decoded as sound or costing any audio.
  EXPECT_EQ(result.clip->sampleCount(), decodeMp3(plain, "plain").clip->sampleCount());
}

TEST(Mp3Decode, TruncatedStreamKeepsWhatItHasAndWarns) {
  auto bytes = fixture("tone440-mono-44k.mp3");
  ASSERT_GT(bytes.size(), 2000u);
  bytes.resize(bytes.size() / 2);
  log::Capture capture;
  const auto result = decodeMp3(bytes, "cut");
  ASSERT_TRUE(result) << result.error;
  // Half the bytes of a half-second clip give about 0.25 s. The wide bounds leave room for the
  // frame lost at the cut.
  EXPECT_GT(result.clip->lengthSeconds(), 0.1);
  EXPECT_LT(result.clip->lengthSeconds(), 0.4);
  EXPECT_TRUE(capture.contains("'cut'", "audio"));
}

// A fixed seed gives the same bytes on each run, so a failure can be repeated. The cast keeps the
// low eight bits of each number.
std::vector<std::uint8_t> randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(count);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

TEST(Mp3Decode, GarbageFailsWithALogLine) {
  const std::string text = "<html>404 not found</html>";
  const auto real = fixture("tone440-mono-44k.mp3");
  // The headerOnly case copies the first three bytes, which would read past the end of a shorter
  // fixture.
  ASSERT_GT(real.size(), 3u);
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"text", {text.begin(), text.end()}},
      {"zeros", std::vector<std::uint8_t>(4096, 0)},
      {"random", randomBytes(8192, 7)},
      {"headerOnly", {real.begin(), real.begin() + 3}},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Both entry points have to reject the same input, the streaming one included, which must not
    // hand out a clip that fails later.
    for (const auto decode : {decodeAudio, streamMp3}) {
      log::Capture capture;
      const auto result = decode(bytes, name);
      EXPECT_FALSE(result);
      EXPECT_FALSE(result.error.empty());
      EXPECT_TRUE(capture.contains(std::string("'") + name + "'", "audio"));
    }
  }
}

TEST(WavDecode, ReadsPcm16AndFloat) {
  struct Case {
    const char* name;
    WavSpec spec;
    std::vector<std::uint8_t> data;
    int channels;
    std::vector<float> expected;
  };
  // PCM values are divided by 32768, so 16384 gives 0.5, -32768 gives -1 and 32767 stays just
  // below 1. Float data passes through unchanged, even 1.5, which lies outside that range.
  const std::vector<Case> cases = {
      {"pcm16 mono", {}, audio_test::pcm16({0, 16384, -32768, 32767}), 1,
       {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
      {"pcm16 stereo", {.channels = 2, .rate = 22050}, audio_test::pcm16({100, -100, 8192, -8192}), 2,
       {100 / 32768.0f, -100 / 32768.0f, 0.25f, -0.25f}},
      {"float stereo", {.formatTag = 3, .channels = 2, .bits = 32}, audio_test::float32({0.25f, -0.75f}), 2,
       {0.25f, -0.75f}},
      {"extensible float", {.formatTag = 3, .bits = 32, .extensible = true}, audio_test::float32({0.5f, 1.5f}),
       1, {0.5f, 1.5f}},
      {"odd chunk before fmt", {.oddChunkFirst = true}, audio_test::pcm16({-16384}), 1, {-0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = decodeAudio(wavBytes(c.spec, c.data), c.name);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.clip->channels(), c.channels);
    EXPECT_EQ(result.clip->frequency(), static_cast<int>(c.spec.rate));
    const auto samples = result.clip->interleaved();
    // Exact comparison works because dividing a 16-bit integer by a power of two leaves no
    // rounding in a float.
    EXPECT_EQ(std::vector<float>(samples.begin(), samples.end()), c.expected);
  }
}

TEST(WavDecode, CutDataChunkKeepsWholeFrames) {
  auto bytes = wavBytes({.channels = 2}, audio_test::pcm16({1, 2, 3, 4, 5, 6}));
  bytes.resize(bytes.size() - 3);  // the last frame loses three of its four bytes
  log::Capture capture;
  // Of the 12 data bytes 9 remain while the header still declares 12: two whole frames of four
  // bytes and one stray byte, which is dropped.
  const auto result = decodeWav(bytes, "cut");
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->sampleCount(), 2u);
  EXPECT_TRUE(capture.contains("cut short", "audio"));
}

TEST(WavDecode, BadHeadersFailWithALogLine) {
  const auto oneFrame = audio_test::pcm16({1, 2});
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* why;
  };
  auto notWave = wavBytes({}, oneFrame);
  // Byte 8 is the W of "WAVE", after the four-byte "RIFF" tag and the four-byte size.
  notWave[8] = 'X';
  // Each case should fail for its own reason. "no channels" therefore sets a block align of 2, as
  // the derived value would be 0 and wrong as well, and "bad block align" uses 3 where 16-bit mono
  // needs 2.
  const std::vector<Case> cases = {
      {"not WAVE", notWave, "not a RIFF/WAVE"},
      {"8-bit", wavBytes({.bits = 8}, oneFrame), "not supported"},
      {"24-bit", wavBytes({.bits = 24}, audio_test::pcm16({1, 2, 3})), "not supported"},
      {"float 64", wavBytes({.formatTag = 3, .bits = 64}, std::vector<std::uint8_t>(8)), "not supported"},
      {"three channels", wavBytes({.channels = 3}, audio_test::pcm16({1, 2, 3})), "channels"},
      {"no channels", wavBytes({.channels = 0, .blockAlign = 2}, oneFrame), "channels"},
      {"zero rate", wavBytes({.rate = 0}, oneFrame), "sample rate"},
      {"bad block align", wavBytes({.blockAlign = 3}, oneFrame), "block align"},
      {"no fmt", wavBytes({.withFormat = false}, oneFrame), "\"fmt \""},
      {"no data", wavBytes({.withData = false}, oneFrame), "\"data\""},
      {"empty data", wavBytes({}, {}), "no audio frames"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log::Capture capture;
    const auto result = decodeWav(c.bytes, c.name);
    EXPECT_FALSE(result);
    // The same reason has to appear in the result and in the log.
    EXPECT_NE(result.error.find(c.why), std::string::npos) << result.error;
    EXPECT_TRUE(capture.contains(c.why, "audio"));
  }
}

TEST(AudioClip, RefusesFormatsTheMixerCannotPlay) {
  log::Capture capture;
  // Three samples make one whole frame of three channels, so the channel count alone is at fault.
  EXPECT_EQ(AudioClip::create("c3", 44100, 3, std::vector<float>(3)), nullptr);
  EXPECT_EQ(AudioClip::create("slow", 10, 1, std::vector<float>(3)), nullptr);
  // Three samples cannot be split into whole stereo frames.
  EXPECT_EQ(AudioClip::create("ragged", 44100, 2, std::vector<float>(3)), nullptr);
  EXPECT_EQ(capture.count("clip '"), 3u);
}

TEST(AudioClip, SilencesNonFiniteSamples) {
  log::Capture capture;
  const auto clip = AudioClip::create("nan", 44100, 1, {0.5f, NAN, INFINITY, -0.5f});
  ASSERT_NE(clip, nullptr);
  // Bad samples are replaced by zero in place, not removed, so later samples keep their time and
  // the length stays at four.
  EXPECT_EQ(std::vector<float>(clip->interleaved().begin(), clip->interleaved().end()),
            (std::vector<float>{0.5f, 0.0f, 0.0f, -0.5f}));
  EXPECT_TRUE(capture.contains("2 non-finite"));
  EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 4.0 / 44100.0);
}

}  // namespace
}  // namespace engine
