#include "AudioTestSignals.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/OpenAlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

// OpenAL Soft reads ALSOFT_DRIVERS once per process, so each case runs in a fresh child
// process ("threadsafe" death tests re-run the binary) with its own choice of backend.
class OpenAlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The null backend consumes audio on a real clock without a sound card.
int streamThroughTheNullBackend() {
  setenv("ALSOFT_DRIVERS", "null", 1);
  AudioMixer mixer;
  AudioVoice voice = mixer.createVoice();
  voice.setClip(audio_test::constant(0.1f, 10 * 44100));
  voice.play();
  auto device = OpenAlAudioDevice::open(mixer);
  if (!device) return 2;
  // Beyond the first fill, buffers are only mixed once OpenAL has played earlier ones.
  const std::uint64_t primed = OpenAlAudioDevice::kBuffers;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (device->buffersQueued() < primed + 4 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  if (device->buffersQueued() < primed + 4) return 3;
  if (!(voice.position() > 0.0)) return 4;
  device.reset();
  return mixer.framesMixed() % OpenAlAudioDevice::kBufferFrames == 0 ? 0 : 5;
}

TEST_F(OpenAlAudioDeviceTest, StreamsTheMixFromItsOwnThread) {
  EXPECT_EXIT(std::exit(streamThroughTheNullBackend()), ::testing::ExitedWithCode(0), "output: OpenAL");
}

int openWithoutAnyBackend() {
  setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
  AudioMixer mixer;
  if (OpenAlAudioDevice::open(mixer)) return 2;
  const auto fallback = openAudioDevice(mixer, AudioOutput::Real);
  if (!fallback || fallback->name() != "virtual") return 3;
  fallback->advance(0.5);
  return mixer.framesMixed() == 22050 ? 0 : 4;
}

TEST_F(OpenAlAudioDeviceTest, NoDeviceLogsAndFallsBackToTheVirtualOne) {
  EXPECT_EXIT(std::exit(openWithoutAnyBackend()), ::testing::ExitedWithCode(0),
              "no audio output device could be opened");
}

}  // namespace
}  // namespace engine
