// Audio sources on scene objects, heard through the clocked virtual device.
#include "support/WorldFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "AudioTestSignals.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class AudioSources : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // Ties the mixer to the world's clock: a frame advances the audio by that frame's unscaled
    // time, with no real device involved. The tests count on 60 frames making one second.
    loop.stages().audio = [this] { AudioSystem::of(world).advance(world.time().unscaledDeltaTime()); };
  }
  AudioSource& source = world.createObject("music").addComponent<AudioSource>();
};

TEST_F(AudioSources, PositionFollowsTheGameClockAndPlayRestarts) {
  source.setClip(audio_test::tone(440.0, 5.0));
  source.play();
  frame(60);
  EXPECT_NEAR(source.time(), 1.0, 1.0 / 60.0);
  source.pause();
  frame(30);
  EXPECT_NEAR(source.time(), 1.0, 1.0 / 60.0);
  source.unPause();
  frame(30);
  EXPECT_NEAR(source.time(), 1.5, 1.0 / 60.0);
  source.play();
  // Six frames are 0.1 s. Had play carried on instead of restarting, the position would be about
  // 1.6.
  frame(6);
  EXPECT_NEAR(source.time(), 0.1, 1.0 / 60.0) << "play on a playing source starts over";
}

TEST_F(AudioSources, PlayingAgainKeepsTheOneShotsSounding) {
  source.setClip(audio_test::tone(440.0, 5.0));
  source.play();
  // The one-shot lasts 1 s and the test runs seven frames, about 0.12 s, so it is still sounding
  // at the end unless play cut it off.
  source.playOneShot(audio_test::tone(880.0, 1.0), 2.0f);
  frame(6);
  source.play();
  frame();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 1.0 / 60.0, 1.0 / 60.0);
  EXPECT_EQ(source.oneShotCount(), 1u);
}

TEST_F(AudioSources, TimeSetBeforePlayIsWherePlayingStarts) {
  source.setClip(audio_test::tone(440.0, 5.0));
  source.setTime(2.0);
  source.play();
  frame(30);
  EXPECT_NEAR(source.time(), 2.5, 1.0 / 60.0);
}

TEST_F(AudioSources, DisablingStopsAndPlayOnAwakeStartsAgain) {
  SceneObject& object = world.createObject("sfx");
  // Inactive before the component is added, so the clip and playOnAwake are in place by the time
  // activation looks at them.
  object.setActive(false);
  auto& sfx = object.addComponent<AudioSource>();
  sfx.setClip(audio_test::tone(220.0, 2.0));
  sfx.playOnAwake = true;
  object.setActive(true);
  frame();
  EXPECT_TRUE(sfx.isPlaying());
  object.setActive(false);
  // Checked without another frame: deactivating stops the source at once.
  EXPECT_FALSE(sfx.isPlaying());
}

}  // namespace
}  // namespace engine
