/*
 * Runs the background decoder against a main-thread queue. Jobs go in with a callback, the worker
 * decodes them, and the callbacks run when the test drains the queue. The tests cover result
 * order, the thread the callbacks run on, and destroying the decoder while jobs wait.
 */
#include "AudioTestSignals.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

// Waits (briefly) until the worker has posted everything.
void waitIdle(const AudioDecoder& decoder) {
  // The deadline turns a stuck worker into a failed test instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (decoder.pending() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // A fatal check in a helper leaves just the helper; the calling test carries on.
  ASSERT_EQ(decoder.pending(), 0u);
}

TEST(AudioDecoder, PostsClipsAndFailuresToTheMainThreadInOrder) {
  MainThreadQueue queue;
  std::vector<std::string> results;
  const auto mainThread = std::this_thread::get_id();
  log::Capture capture;
  {
    AudioDecoder decoder(queue);
    auto record = [&](AudioDecodeResult result) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      results.push_back(result ? result.clip->name() + " " + std::to_string(result.clip->frequency())
                               : "error: " + result.error);
    };
    decoder.decode(audio_test::fixture("tone440-mono-44k.mp3"), "song1", record);
    decoder.decode({'j', 'u', 'n', 'k'}, "junk", record);
    decoder.decode(audio_test::wavBytes({.rate = 8000}, audio_test::pcm16({1, 2, 3})), "blip", record);
    waitIdle(decoder);
    EXPECT_TRUE(results.empty());  // nothing runs before the queue is drained
    // Failed jobs post a callback too, so the junk input counts among the three.
    EXPECT_EQ(queue.drain(), 3u);
  }
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0], "song1 44100");
  // rfind with start 0 can match at the front alone, which makes this a prefix test.
  EXPECT_EQ(results[1].rfind("error: ", 0), 0u);
  EXPECT_EQ(results[2], "blip 8000");
  EXPECT_TRUE(capture.contains("'junk'", "audio"));
}

TEST(AudioDecoder, DestroyingItWithJobsWaitingIsSafe) {
  MainThreadQueue queue;
  int done = 0;
  {
    AudioDecoder decoder(queue);
    const auto bytes = audio_test::fixture("tone1k-stereo-22k.mp3");
    // The callbacks refer to done, and the decoder to the queue. Both are declared outside the
    // block so that they outlive the decoder.
    for (int i = 0; i < 20; ++i) decoder.decode(bytes, "song", [&](AudioDecodeResult) { ++done; });
  }
  queue.drain();
  // How many jobs finish before destruction depends on timing, so any count up to 20 is accepted.
  EXPECT_LE(done, 20);
  EXPECT_EQ(queue.pending(), 0u);
}

}  // namespace
}  // namespace engine
