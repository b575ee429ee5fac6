/*
 * Checks the spectra read from the mixer, from a single voice and from the bare analyzer against
 * signals whose frequency and level are known. The fixture tests play clips through the mixer,
 * advance the virtual device to produce the sound, then read into a buffer whose size picks the
 * number of bins. A read reflects only audio advanced before it, so the order play, advance, read
 * matters.
 */
#include "AudioTestSignals.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SpectrumAnalyzer.h"
#include "engine/audio/VirtualAudioDevice.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kRate = 44100.0;

double binFrequency(double bin, std::size_t bins) { return bin * kRate / (2.0 * static_cast<double>(bins)); }

std::size_t peakBin(const std::vector<float>& spectrum) {
  return static_cast<std::size_t>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
}

class SpectrumTest : public ::testing::Test {
 protected:
  // Declared before the device, which is built on it and so must be destroyed first.
  AudioMixer mixer;
  VirtualAudioDevice device{mixer};
};

TEST_F(SpectrumTest, APureToneLandsInItsBinAtItsAmplitude) {
  struct Case {
    std::size_t bins;
    double bin;  // where the tone sits, in bins
    std::size_t expectedPeak;
  };
  const Case cases[] = {{64, 5, 5}, {64, 10, 10}, {64, 31, 31}, {64, 60, 60}, {64, 20.3, 20},
                        {64, 20.7, 21}, {1024, 93, 93}, {8, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bins << " bins, tone at bin " << c.bin);
    AudioVoice voice = mixer.createVoice();
    voice.setClip(audio_test::tone(binFrequency(c.bin, c.bins), 1.0, 44100, 1, 0.5f));
    voice.play();
    // 0.1 s is 4410 frames, more than the 2048 samples behind 1024 bins.
    device.advance(0.1);
    std::vector<float> spectrum(c.bins);
    ASSERT_TRUE(mixer.spectrum(spectrum));
    EXPECT_EQ(peakBin(spectrum), c.expectedPeak);
    // The level is checked only for tones exactly on a bin; one at 20.3 spreads over its
    // neighbours and peaks lower.
    if (c.bin == static_cast<double>(c.expectedPeak)) {
      EXPECT_NEAR(spectrum[c.expectedPeak], 0.5f, 0.01f);
    }
    // Blackman-Harris keeps leakage within a few bins, also for a tone between two bins.
    for (std::size_t k = 0; k < c.bins; ++k) {
      if (std::fabs(static_cast<double>(k) - c.bin) >= 5.0) {
        EXPECT_LT(spectrum[k], 1e-3f) << "bin " << k;
      }
    }
  }
}

TEST_F(SpectrumTest, AVoiceReadsOnlyItsOwnSoundAndStartsRecordingOnFirstRead) {
  AudioVoice low = mixer.createVoice();
  AudioVoice high = mixer.createVoice();
  low.setClip(audio_test::tone(binFrequency(6, 64), 2.0));
  high.setClip(audio_test::tone(binFrequency(40, 64), 2.0));
  low.play();
  high.play();
  device.advance(0.1);

  std::vector<float> spectrum(64);
  // The 0.1 s already played is not recorded, so this read succeeds with zeros and starts the
  // recording.
  ASSERT_TRUE(low.spectrum(spectrum));
  EXPECT_TRUE(std::all_of(spectrum.begin(), spectrum.end(), [](float v) { return v == 0.0f; }));
  device.advance(1.0 / 60.0);
  ASSERT_TRUE(low.spectrum(spectrum));
  EXPECT_EQ(peakBin(spectrum), 6u);
  EXPECT_LT(spectrum[40], 1e-3f);

  ASSERT_TRUE(mixer.spectrum(spectrum));
  EXPECT_GT(spectrum[6], 0.4f);
  EXPECT_GT(spectrum[40], 0.4f);

  // A paused voice outputs nothing, so its spectrum decays to silence.
  low.pause();
  // Long enough for silence to push the tone out of the whole window.
  device.advance(0.1);
  ASSERT_TRUE(low.spectrum(spectrum));
  EXPECT_LT(*std::max_element(spectrum.begin(), spectrum.end()), 1e-6f);
}

TEST_F(SpectrumTest, ReadsChannelZeroOnly) {
  const std::size_t frames = 44100;
  std::vector<float> rightOnly(frames * 2, 0.0f);
  const auto tone = audio_test::tone(binFrequency(12, 64), 1.0);
  // Samples are interleaved, so odd indices are the right channel and the left one stays silent.
  for (std::size_t i = 0; i < frames; ++i) rightOnly[2 * i + 1] = tone->sample(i, 0);
  AudioVoice voice = mixer.createVoice();
  voice.setClip(AudioClip::create("right", 44100, 2, std::move(rightOnly)));
  voice.play();
  device.advance(0.1);
  std::vector<float> spectrum(64);
  ASSERT_TRUE(mixer.spectrum(spectrum));
  EXPECT_LT(*std::max_element(spectrum.begin(), spectrum.end()), 1e-6f);
}

TEST_F(SpectrumTest, BadBinCountsAreRefusedWithZeros) {
  for (std::size_t bins : {0u, 1u, 3u, 100u, 8192u}) {
    SCOPED_TRACE(bins);
    log::Capture capture;
    // Filled with 7 to prove that a refused read still overwrites the buffer.
    std::vector<float> spectrum(bins, 7.0f);
    EXPECT_FALSE(mixer.spectrum(spectrum));
    EXPECT_TRUE(std::all_of(spectrum.begin(), spectrum.end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(capture.contains("spectrum", "audio"));
  }
}

TEST(SpectrumAnalyzer, DcReadsItsMeanAndSilenceReadsZero) {
  SpectrumAnalyzer analyzer(16);
  std::vector<float> out(16);
  // 16 bins take 32 samples, two per bin.
  analyzer.analyze(std::vector<float>(32, 0.25f), out);
  EXPECT_NEAR(out[0], 0.25f, 1e-5f);
  EXPECT_LT(out[5], 1e-5f);
  analyzer.analyze(std::vector<float>(32, 0.0f), out);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

}  // namespace
}  // namespace engine
