/*
 * Drives voices, the mixer and the virtual device without sound hardware and checks both the
 * samples mixed and the state the voices report. The first fixture moves time by advancing the
 * device, which pulls frames through the mixer and so moves each voice's position. The second
 * calls the mixer directly and reads gains straight off the interleaved stereo output, mostly with
 * constant clips. Later tests cover handles that are detached, moved or outlive their mixer, and
 * the device's handling of fractional and refused time steps. The last one mixes on a second
 * thread while the main thread keeps changing voices.
 */
#include "AudioTestSignals.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VirtualAudioDevice.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace engine {
namespace {

// At 44100 Hz this is exactly 735 output frames, so step(60) is one second and step(6) is 0.1 s
// with no fraction left over.
constexpr double kFrame = 1.0 / 60.0;

class AudioVoiceTest : public ::testing::Test {
 protected:
  void step(int frames) {
    for (int i = 0; i < frames; ++i) device.advance(kFrame);
  }

  // Declared before the device and the voice because both are initialised from it, and so it is
  // also destroyed after them.
  AudioMixer mixer;
  VirtualAudioDevice device{mixer};
  AudioVoice voice = mixer.createVoice();
};

TEST_F(AudioVoiceTest, PositionFollowsTheClockFrameByFrame) {
  voice.setClip(audio_test::constant(0.1f, 10 * 44100));
  voice.play();
  // The clip lasts 10 s and the loop covers 2 s, so the end of the clip plays no part.
  for (int n = 1; n <= 120; ++n) {
    device.advance(kFrame);
    ASSERT_NEAR(voice.position(), n * kFrame, 1e-9) << "after frame " << n;
  }
  EXPECT_EQ(device.frames(), 120u * 735u);
  EXPECT_EQ(mixer.framesMixed(), 120u * 735u);
  EXPECT_TRUE(voice.isPlaying());
}

// Position is in seconds of the clip, not in output frames: 90 steps give 1.5 s whether the clip
// holds 22050 or 48000 frames per second. setClip() on the still playing voice rewinds it for the
// next rate.
TEST_F(AudioVoiceTest, ClipsAtOtherRatesKeepRealTime) {
  for (int rate : {22050, 32000, 48000}) {
    SCOPED_TRACE(rate);
    voice.setClip(audio_test::constant(0.1f, static_cast<std::size_t>(rate) * 4, rate));
    voice.play();
    step(90);
    EXPECT_NEAR(voice.position(), 1.5, 1e-9);
  }
}

TEST_F(AudioVoiceTest, PauseHoldsThePositionAndResumeContinuesFromIt) {
  voice.setClip(audio_test::constant(0.1f, 4 * 44100));
  voice.play();
  step(30);
  voice.pause();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_TRUE(voice.isPaused());
  // Time that passes while paused must not count: the position stays at the 0.5 s reached before
  // the pause.
  step(30);
  EXPECT_NEAR(voice.position(), 0.5, 1e-9);
  voice.resume();
  EXPECT_TRUE(voice.isPlaying());
  step(30);
  EXPECT_NEAR(voice.position(), 1.0, 1e-9);
  // play() on a paused voice resumes as well, it does not restart.
  voice.pause();
  voice.play();
  step(6);
  EXPECT_NEAR(voice.position(), 1.1, 1e-9);
}

// Pausing needs something that sounds. A voice that was never played does not become paused, so
// the resume() after it has nothing to start.
TEST_F(AudioVoiceTest, PauseOnASilentVoiceDoesNothing) {
  voice.setClip(audio_test::constant(0.1f, 44100));
  voice.pause();
  EXPECT_FALSE(voice.isPaused());
  voice.resume();
  EXPECT_FALSE(voice.isPlaying());
}

TEST_F(AudioVoiceTest, SeekSetsWhereTheClipPlaysFrom) {
  voice.setClip(audio_test::constant(0.1f, 4 * 44100));
  struct Case {
    double to;
    double expected;
  };
  // Targets outside the clip are clamped to it: -1 goes to the start, and 9 goes to the end of the
  // 4 s clip.
  for (const Case c : {Case{2.0, 2.0}, Case{0.25, 0.25}, Case{-1.0, 0.0}, Case{9.0, 4.0}}) {
    SCOPED_TRACE(c.to);
    voice.seek(c.to);
    EXPECT_NEAR(voice.position(), c.expected, 1e-9);
  }
  voice.seek(2.0);
  voice.play();
  step(60);
  EXPECT_NEAR(voice.position(), 3.0, 1e-9);
  voice.seek(0.5);  // while playing
  step(15);
  EXPECT_NEAR(voice.position(), 0.75, 1e-9);

  log::Capture capture;
  // NaN cannot be clamped to a range, so the seek is refused with a log entry and the position
  // stays at 0.75.
  voice.seek(std::nan(""));
  EXPECT_NEAR(voice.position(), 0.75, 1e-9);
  EXPECT_TRUE(capture.contains("seek", "audio"));
}

TEST_F(AudioVoiceTest, PitchScalesHowFastThePositionAdvances) {
  struct Case {
    float pitch;
    float stored;
    double afterOneSecond;
  };
  // Negative pitch is stored as 0, which holds the position while the voice plays, and 20 is
  // stored as kMaxPitch, which moves 8 s of clip in one second.
  for (const Case c : {Case{2.0f, 2.0f, 2.0}, Case{0.5f, 0.5f, 0.5}, Case{0.0f, 0.0f, 0.0},
                       Case{-1.0f, 0.0f, 0.0}, Case{20.0f, AudioVoice::kMaxPitch, 8.0}}) {
    SCOPED_TRACE(c.pitch);
    // 441000 frames at 22050 Hz last 20 s, so even the fastest case stays inside the clip. Setting
    // the clip again also rewinds the voice between cases.
    voice.setClip(audio_test::constant(0.1f, 10 * 44100, 22050));
    voice.setPitch(c.pitch);
    EXPECT_EQ(voice.pitch(), c.stored);
    voice.play();
    step(60);
    EXPECT_NEAR(voice.position(), c.afterOneSecond, 1e-9);
  }
}

TEST_F(AudioVoiceTest, LoopingWrapsAndAOneTimeClipEnds) {
  voice.setClip(audio_test::constant(0.1f, 44100));
  voice.setLoop(true);
  voice.play();
  // 1.5 s into a 1 s loop wraps once and leaves the position at 0.5.
  step(90);
  EXPECT_TRUE(voice.isPlaying());
  EXPECT_NEAR(voice.position(), 0.5, 1e-9);

  voice.setLoop(false);
  // From 0.5 s, 29 steps reach about 0.983 s, still inside the clip. The 30th lands on frame
  // 44100, which already counts as ended and reads as position 0.
  step(29);
  EXPECT_TRUE(voice.isPlaying());
  step(1);  // exactly the clip's end
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.position(), 0.0);
  // After the end, play() starts over.
  voice.play();
  step(6);
  EXPECT_NEAR(voice.position(), 0.1, 1e-9);
}

TEST_F(AudioVoiceTest, StopAndSetClipRewind) {
  voice.setClip(audio_test::constant(0.1f, 44100));
  voice.play();
  step(30);
  voice.stop();
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.position(), 0.0);
  voice.play();
  step(6);
  // Setting a clip stops the voice even while it is playing, and even if the new clip has the same
  // content.
  voice.setClip(audio_test::constant(0.1f, 44100));
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(voice.position(), 0.0);
  voice.setClip(nullptr);
  voice.play();
  EXPECT_FALSE(voice.isPlaying());
}

class AudioMixTest : public ::testing::Test {
 protected:
  // Returns interleaved stereo, so frame i has its left sample at 2 * i and its right one at 2 * i
  // + 1. Each call continues where the previous one left the voices.
  std::vector<float> mix(std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.mix(out);
    return out;
  }

  AudioMixer mixer;
};

TEST_F(AudioMixTest, MonoIsSpreadToBothChannelsAndStereoKeepsItsSides) {
  AudioVoice mono = mixer.createVoice();
  mono.setClip(audio_test::constant(0.25f, 100));
  mono.play();
  auto out = mix(10);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(out[2 * i], 0.25f);
    EXPECT_EQ(out[2 * i + 1], 0.25f);
  }
  // Only 10 of its 100 frames have been mixed, so without the stop it would add 0.25 to the stereo
  // samples below.
  mono.stop();
  AudioVoice stereo = mixer.createVoice();
  stereo.setClip(AudioClip::create("lr", 44100, 2, {0.1f, -0.2f, 0.1f, -0.2f}));
  stereo.play();
  out = mix(2);
  EXPECT_EQ(out, (std::vector<float>{0.1f, -0.2f, 0.1f, -0.2f}));
}

TEST_F(AudioMixTest, ResamplingInterpolatesLinearly) {
  AudioVoice voice = mixer.createVoice();
  // Each output frame moves half a clip frame, so the 0.01 ramp rises by 0.005 per output frame
  // and every second value lies midway between two clip samples.
  voice.setClip(audio_test::ramp(100, 0.01f, 22050));  // half the output rate
  voice.play();
  const auto out = mix(20);
  for (std::size_t i = 0; i < 20; ++i) EXPECT_NEAR(out[2 * i], 0.005f * static_cast<float>(i), 1e-6f) << i;
  voice.stop();
  // Half the rate times a quarter pitch moves 0.125 clip frames per output frame, hence 0.00125
  // per step. The stop() above rewound the ramp to 0.
  voice.setPitch(0.25f);
  voice.play();
  const auto slow = mix(8);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(slow[2 * i], 0.00125f * static_cast<float>(i), 1e-6f) << i;
}

TEST_F(AudioMixTest, VolumeScalesAndIsClamped) {
  AudioVoice voice = mixer.createVoice();
  voice.setClip(audio_test::constant(0.5f, 100));
  voice.setVolume(0.5f);
  voice.play();
  EXPECT_EQ(mix(1)[0], 0.25f);
  voice.setVolume(3.0f);
  EXPECT_EQ(voice.volume(), 1.0f);
  voice.setVolume(-1.0f);
  EXPECT_EQ(voice.volume(), 0.0f);
  EXPECT_EQ(mix(1)[0], 0.0f);
}

TEST_F(AudioMixTest, QuietAudioPassesTheLimiterUntouched) {
  const auto clip = audio_test::tone(440.0, 0.1, 44100, 1, 0.7f);
  AudioVoice voice = mixer.createVoice();
  voice.setClip(clip);
  voice.play();
  const auto out = mix(clip->sampleCount());
  // Compared exactly, not within a tolerance: at equal rates, full volume and a 0.7 peak, neither
  // resampling nor limiting may change a bit of the value.
  for (std::size_t i = 0; i < clip->sampleCount(); ++i) ASSERT_EQ(out[2 * i], clip->sample(i, 0)) << i;
}

TEST_F(AudioMixTest, OneShotsOverlapAtVolumeTimesScale) {
  AudioVoice voice = mixer.createVoice();
  const auto blip = audio_test::constant(0.1f, 100);
  voice.setVolume(0.5f);
  voice.playOneShot(blip, 2.0f);  // the scale may exceed 1
  // Index 98 is the left side of frame 49, the last of this block; 0.1 * 0.5 * 2 gives 0.1.
  EXPECT_EQ(mix(50)[98], 0.1f);
  voice.playOneShot(blip, 2.0f);  // starts over the first, halfway through it
  EXPECT_EQ(voice.oneShotCount(), 2u);
  // The first blip has 50 frames left, so it sounds in frames 0 to 49 of this block and is gone at
  // index 100, which is frame 50. The second still has 40 frames to play afterwards.
  const auto both = mix(60);
  EXPECT_FLOAT_EQ(both[0], 0.2f);   // both sounding
  EXPECT_FLOAT_EQ(both[100], 0.1f); // the first has ended
  EXPECT_EQ(voice.oneShotCount(), 1u);
  EXPECT_FALSE(voice.isPlaying());  // one-shots are not the voice's own clip
  mix(100);
  EXPECT_EQ(voice.oneShotCount(), 0u);
  EXPECT_EQ(mix(1)[0], 0.0f);
}

TEST_F(AudioMixTest, OneShotsPauseAndStopWithTheirVoiceAndAreCapped) {
  AudioVoice voice = mixer.createVoice();
  const auto blip = audio_test::constant(0.01f, 1000);
  log::Capture capture;
  // Negative and NaN scales are refused with one log entry each, and no one-shot is started.
  voice.playOneShot(blip, -1.0f);
  voice.playOneShot(blip, std::nanf(""));
  EXPECT_EQ(voice.oneShotCount(), 0u);
  EXPECT_EQ(capture.count("volume scale"), 2u);

  voice.playOneShot(blip);
  mix(10);
  voice.pause();
  EXPECT_EQ(mix(1)[0], 0.0f);
  voice.resume();
  EXPECT_FLOAT_EQ(mix(1)[0], 0.01f);
  voice.stop();
  EXPECT_EQ(voice.oneShotCount(), 0u);
  // Beyond 32 sounding one-shots on one voice, the count no longer grows, however many more are
  // requested.
  for (int i = 0; i < 40; ++i) voice.playOneShot(blip);
  EXPECT_EQ(voice.oneShotCount(), 32u);
}

// Sums far more than the output can hold: the constant clips of the first burst alone add up to 9
// * 2.5 + 17 * 2 = 56.5 before limiting. Later bursts pile up, since a block of 700 frames ends
// before the 2000-frame clips do.
TEST_F(AudioMixTest, ManyLoudOneShotsNeverLeaveTheUnitRange) {
  std::vector<AudioVoice> voices;
  for (int i = 0; i < 17; ++i) voices.push_back(mixer.createVoice());
  const auto boom = audio_test::tone(60.0, 0.5, 44100, 1, 1.0f);
  const auto square = audio_test::constant(1.0f, 2000);
  float peak = 0.0f;
  for (int burst = 0; burst < 20; ++burst) {
    for (std::size_t v = 0; v < voices.size(); ++v) {
      voices[v].playOneShot(v % 2 ? boom : square, 2.5f);
      voices[v].playOneShot(square, 2.0f);
    }
    for (float sample : mix(700)) peak = std::max(peak, std::fabs(sample));
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.8f);  // limited, not silenced
}

TEST_F(AudioMixTest, AModerateOverIsRoundedNotClipped) {
  AudioVoice voice = mixer.createVoice();
  voice.playOneShot(audio_test::tone(441.0, 1.0, 44100, 1, 1.0f), 1.3f);
  mix(4410);  // let the limiter settle
  const auto out = mix(4410);
  float peak = 0.0f;
  float biggestJump = 0.0f;
  int flatTops = 0;
  for (std::size_t i = 1; i < out.size() / 2; ++i) {
    const float a = out[2 * (i - 1)];
    const float b = out[2 * i];
    peak = std::max(peak, std::fabs(b));
    biggestJump = std::max(biggestJump, std::fabs(b - a));
    // Hard clipping would show as neighbouring samples stuck at one high value. The sine has 100
    // samples per period, so its crest falls on a single sample and equal neighbours up there can
    // only come from flattening.
    if (std::fabs(b) > 0.85f && a == b) ++flatTops;
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.7f);
  EXPECT_EQ(flatTops, 0);
  // A 441 Hz sine at 1.3 moves at most 2*pi*441/44100*1.3 = 0.082 per sample; limiting only
  // lowers that.
  EXPECT_LT(biggestJump, 0.082f);
}

TEST_F(AudioMixTest, PositionalOneShotsFallOffWithDistanceAndFreeThemselves) {
  const auto clip = audio_test::constant(0.5f, 100);
  struct Case {
    glm::vec3 at;
    float expected;
  };
  // The expected values fit a gain of 1 / distance held at 1 up close: 0.5 / 4 is 0.125. At 600
  // the result must be exactly 0, not merely small.
  for (const Case c : {Case{{0.5f, 0.0f, 0.0f}, 0.5f}, Case{{0.0f, 4.0f, 0.0f}, 0.125f},
                       Case{{0.0f, 0.0f, 600.0f}, 0.0f}}) {
    mixer.playClipAtPoint(clip, c.at);
    EXPECT_FLOAT_EQ(mix(1)[0], c.expected);
    mix(100);
    EXPECT_EQ(mixer.soundingCount(), 0u);
  }
  mixer.setListenerPosition({10.0f, 0.0f, 0.0f});
  // Distance counts from the listener, here 2 units: 0.5 * 0.5 scale / 2 gives 0.125.
  mixer.playClipAtPoint(clip, {12.0f, 0.0f, 0.0f}, 0.5f);
  EXPECT_FLOAT_EQ(mix(1)[0], 0.125f);
  mix(100);
  // Point sounds have a cap of their own: 70 requests leave 64 sounding.
  for (int i = 0; i < 70; ++i) mixer.playClipAtPoint(clip, {10.0f, 0.0f, 0.0f});
  EXPECT_EQ(mixer.soundingCount(), 64u);
}

TEST(AudioVoiceHandle, DetachedVoicesIgnoreCallsAndReadDefaults) {
  AudioVoice detached;
  detached.setClip(audio_test::constant(0.5f, 10));
  detached.play();
  detached.playOneShot(audio_test::constant(0.5f, 10));
  EXPECT_FALSE(detached.valid());
  EXPECT_FALSE(detached.isPlaying());
  EXPECT_EQ(detached.clip(), nullptr);
  EXPECT_EQ(detached.volume(), 1.0f);
  EXPECT_EQ(detached.pitch(), 1.0f);

  // Lives outside the block so that the mixer is destroyed first. The handle must then read as
  // detached and ignore play() instead of reaching into the destroyed mixer.
  AudioVoice survivor;
  {
    AudioMixer mixer;
    survivor = mixer.createVoice();
    survivor.setClip(audio_test::constant(0.5f, 10));
    EXPECT_TRUE(survivor.valid());
  }
  EXPECT_FALSE(survivor.valid());
  survivor.play();
  EXPECT_EQ(survivor.position(), 0.0);
}

TEST(AudioVoiceHandle, DestroyingOrMovingAVoiceFreesOrKeepsItsSound) {
  AudioMixer mixer;
  std::vector<float> out(2);
  {
    AudioVoice voice = mixer.createVoice();
    voice.setClip(audio_test::constant(0.5f, 100));
    voice.play();
    AudioVoice moved = std::move(voice);
    EXPECT_FALSE(voice.valid());  // NOLINT(bugprone-use-after-move): moved-from reads detached
    EXPECT_TRUE(moved.isPlaying());
    mixer.mix(out);
    EXPECT_EQ(out[0], 0.5f);
  }
  // The clip had 99 frames left, so silence here shows that destroying the moved-to voice ended
  // its sound.
  mixer.mix(out);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(mixer.soundingCount(), 0u);
}

TEST(VirtualAudioDevice, CarriesFractionsOfFramesAndRefusesBadSteps) {
  AudioMixer mixer;
  VirtualAudioDevice device(mixer);
  for (int i = 0; i < 60; ++i) device.advance(1.0 / 60.0);
  EXPECT_EQ(device.frames(), 44100u);
  // One millisecond is 44.1 frames, so the fraction has to carry over between calls for 1000 of
  // them to add up to 44100.
  for (int i = 0; i < 1000; ++i) device.advance(0.001);
  EXPECT_EQ(device.frames(), 88200u);
  // Seven steps of a seventh of a frame must yield one frame, neither none nor seven.
  for (int i = 0; i < 7; ++i) device.advance(1.0 / 7.0 / 44100.0);
  EXPECT_EQ(device.frames(), 88201u);

  log::Capture capture;
  device.advance(-1.0);
  device.advance(std::nan(""));
  EXPECT_EQ(device.frames(), 88201u);
  // An oversized step is cut to 60 s and logged, unlike the negative and NaN steps, which mix
  // nothing. Together they make the three log entries counted below.
  device.advance(1e9);
  EXPECT_EQ(device.frames(), 88201u + 60u * 44100u);
  EXPECT_EQ(capture.count("virtual device"), 3u);
  EXPECT_EQ(mixer.framesMixed(), device.frames());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The device thread mixes while the main thread creates, drives and drops voices; run under
// the sanitizers this is what catches unguarded shared state.
TEST(AudioMixerThreads, MainThreadControlWhileTheDeviceMixes) {
  AudioMixer mixer;
  std::atomic<bool> done{false};
  std::atomic<std::uint64_t> blocks{0};
  std::thread device([&] {
    std::vector<float> block(512 * 2);
    while (!done.load()) {
      mixer.mix(block);
      ++blocks;
    }
  });
  // The rounds must overlap the mixing: on a loaded machine the thread may not have run yet.
  while (blocks.load() == 0) std::this_thread::yield();
  const auto clip = audio_test::tone(300.0, 0.05);
  std::vector<float> spectrum(64);
  for (int round = 0; round < 200; ++round) {
    // Destroyed at the end of each round, usually with its sounds unfinished, so voices also
    // disappear while the other thread is mixing.
    AudioVoice voice = mixer.createVoice();
    voice.setClip(clip);
    voice.setLoop(round % 2 == 0);
    voice.setPitch(0.5f + static_cast<float>(round % 4));
    voice.play();
    voice.playOneShot(clip, 2.0f);
    mixer.playClipAtPoint(clip, {static_cast<float>(round % 7), 0.0f, 0.0f});
    (void)voice.position();
    voice.seek(0.01);
    voice.pause();
    voice.resume();
    (void)voice.spectrum(spectrum);
    (void)mixer.spectrum(spectrum);
  }
  // The thread has to be joined before the mixer and the atomics it refers to go out of scope.
  done = true;
  device.join();
  EXPECT_GT(mixer.framesMixed(), 0u);
}

}  // namespace
}  // namespace engine
