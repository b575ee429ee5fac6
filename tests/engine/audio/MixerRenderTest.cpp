// The mixer's output against plain linear interpolation, frame by frame, for every layout, rate,
// pitch and end behaviour, mixed in blocks of odd sizes so a short clip ends or wraps inside
// blocks and at their edges.
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kClipFrames = 50;

// Neighbouring frames far apart, so reading the wrong neighbour cannot hide under a tolerance.
std::vector<float> jagged(std::size_t samples) {
  std::vector<float> out(samples);
  std::uint32_t state = 12345;
  for (float& sample : out) {
    state = state * 1664525u + 1013904223u;
    sample = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 0.8f - 0.4f;
  }
  return out;
}

// What one voice playing `clip` from `start` (clip frames) must put out, as interleaved stereo:
// a loop blends its last frame into its first, a one-time clip holds its last frame and then
// falls silent.
std::vector<float> expected(const AudioClip& clip, double start, double step, bool loop, float gain,
                            std::size_t frames) {
  const std::size_t count = clip.sampleCount();
  const auto end = static_cast<double>(count);
  const bool stereo = clip.channels() == 2;
  std::vector<float> out(2 * frames, 0.0f);
  double position = start;
  for (std::size_t i = 0; i < frames; ++i) {
    if (position >= end) {
      if (!loop) break;
      position = std::fmod(position, end);
    }
    const auto index = static_cast<std::size_t>(position);
    const auto frac = static_cast<float>(position - static_cast<double>(index));
    const std::size_t next = index + 1 < count ? index + 1 : (loop ? 0 : index);
    for (int channel = 0; channel < 2; ++channel) {
      const int from = stereo ? channel : 0;
      const float here = clip.sample(index, from);
      out[2 * i + static_cast<std::size_t>(channel)] = (here + (clip.sample(next, from) - here) * frac) * gain;
    }
    position += step;
  }
  return out;
}

TEST(MixerRender, MatchesLinearInterpolationAcrossBlocksEndsAndLoops) {
  struct Layout {
    int channels;
    int rate;
  };
  const Layout layouts[] = {{1, 44100}, {2, 44100}, {1, 22050}, {2, 48000}};
  const float pitches[] = {1.0f, 0.5f, 1.37f, 2.0f, 3.3f, 0.0f};
  const std::size_t blocks[] = {1, 5, 64, 735, 49, 2};
  constexpr float kVolume = 0.75f;
  for (const Layout layout : layouts) {
    const auto clip = AudioClip::create("jagged", layout.rate, layout.channels,
                                        jagged(kClipFrames * static_cast<std::size_t>(layout.channels)));
    ASSERT_TRUE(clip);
    for (const float pitch : pitches) {
      for (const bool loop : {true, false}) {
        for (const double startSeconds : {0.0, 17.3 / layout.rate}) {
          SCOPED_TRACE(testing::Message() << layout.channels << " ch at " << layout.rate << " Hz, pitch " << pitch
                                          << (loop ? ", loop" : ", once") << ", from " << startSeconds << " s");
          AudioMixer mixer;
          AudioVoice voice = mixer.createVoice();
          voice.setClip(clip);
          voice.setLoop(loop);
          voice.setPitch(pitch);
          voice.setVolume(kVolume);
          voice.seek(startSeconds);
          voice.play();
          // Record the voice too: its channel 0 is the whole mix's while the limiter stays idle.
          std::vector<float> voiceBins(64);
          std::vector<float> mixBins(64);
          ASSERT_TRUE(voice.spectrum(voiceBins));
          std::vector<float> mixed;
          for (int round = 0; round < 3; ++round) {
            for (const std::size_t frames : blocks) {
              std::vector<float> block(2 * frames);
              mixer.mix(block);
              mixed.insert(mixed.end(), block.begin(), block.end());
            }
          }
          const double step = static_cast<double>(pitch) * layout.rate / AudioMixer::kSampleRate;
          const auto want = expected(*clip, startSeconds * layout.rate, step, loop, kVolume, mixed.size() / 2);
          for (std::size_t i = 0; i < mixed.size(); ++i) ASSERT_NEAR(mixed[i], want[i], 1e-6f) << "sample " << i;
          ASSERT_TRUE(voice.spectrum(voiceBins));
          ASSERT_TRUE(mixer.spectrum(mixBins));
          EXPECT_EQ(voiceBins, mixBins);
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine
