/*
 * Runs raw, texture and audio loads against a local server and compares what the task reports with
 * what the callbacks saw. Each test sets the server's mode, starts a load and then runs frames
 * until the task is done. An HTTP or connection error is a normal outcome: the fail callback runs
 * and the task's result is Error. A callback that throws, or a cancel, makes the task itself fail
 * instead.
 */
#include "content/TamrelWebLoader.h"

#include "SongContentFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <functional>
#include <stdexcept>

namespace content_test {
namespace {

class TamrelWebLoaderTest : public SongContentFixture {
 protected:
  engine::HttpClient& http() { return *world().service<engine::HttpClient>(); }
  std::string url(const std::string& path) { return server.baseUrl() + path; }
  // This holds for a task that failed as well as for one that succeeded, so callers still check
  // which it was.
  bool finished(const TamrelWebLoader::Task& task) {
    return frameUntil([&] { return task.isDone(); });
  }
  const std::string chartPath = "/RKVL_Games/US/json/US011_static_parade.json";
};

TEST_F(TamrelWebLoaderTest, AnHttpErrorCallsFailOnceAndTheTaskStillCompletes) {
  server.setStatus(404);
  int successes = 0;
  std::vector<RequestResultState> fails;
  const engine::log::Capture quiet(engine::log::Level::Trace);
  const auto task = TamrelWebLoader::LoadAsync(
      world(), http(), url(chartPath), [&](engine::DownloadHandler&) { ++successes; },
      [&](RequestResultState state) { fails.push_back(state); });
  ASSERT_TRUE(finished(task));
  // The task succeeds although the request didn't, so callers must look at the result and not just
  // at succeeded().
  EXPECT_TRUE(task.succeeded());
  EXPECT_EQ(*task.result(), RequestResultState::Error);
  EXPECT_EQ(successes, 0);
  // Comparing the whole list checks the state and the single call at once.
  EXPECT_EQ(fails, std::vector<RequestResultState>{RequestResultState::Error});
}

TEST_F(TamrelWebLoaderTest, ACacheFileIsReadButAFileAddressCallsFail) {
  const auto path = kGenerated / ("ContentServer" + chartPath);
  std::string text;
  const auto task = TamrelWebLoader::LoadAsync(
      world(), http(), WebSource::CacheFile(path.string()), [&](engine::DownloadHandler& handler) { text = handler.text(); }, {});
  ASSERT_TRUE(finished(task));
  EXPECT_EQ(*task.result(), RequestResultState::Success);
  EXPECT_EQ(text, readText(path));

  const engine::log::Capture quiet(engine::log::Level::Trace);
  // The same file that was just read through CacheFile is refused when its address is plain text,
  // with or without the file scheme.
  for (const std::string& address : {"file://" + path.string(), path.string()}) {
    int successes = 0, fails = 0;
    const auto refused = TamrelWebLoader::LoadAsync(
        world(), http(), address, [&](engine::DownloadHandler&) { ++successes; }, [&](RequestResultState) { ++fails; });
    ASSERT_TRUE(finished(refused)) << address;
    EXPECT_EQ(*refused.result(), RequestResultState::Error) << address;
    EXPECT_EQ(successes, 0) << address;
    EXPECT_EQ(fails, 1) << address;
  }
}

// The test relies on nothing listening on port 1 of the local machine, so the connection is
// refused without any outside network.
TEST_F(TamrelWebLoaderTest, AnUnreachableHostCallsFail) {
  int fails = 0;
  const engine::log::Capture quiet(engine::log::Level::Trace);
  const auto task = TamrelWebLoader::LoadAsync(world(), http(), "http://127.0.0.1:1/x", {},
                                               [&](RequestResultState) { ++fails; });
  ASSERT_TRUE(finished(task));
  EXPECT_EQ(fails, 1);
}

TEST_F(TamrelWebLoaderTest, ACallbackThatThrowsFaultsTheTask) {
  const engine::log::Capture log(engine::log::Level::Error);
  int calls = 0;
  const auto task = TamrelWebLoader::LoadAsync(world(), http(), url(chartPath), [&](engine::DownloadHandler&) {
    ++calls;
    throw std::runtime_error("bad chart");
  }, {});
  ASSERT_TRUE(finished(task));
  // The extra frames give a repeated call the chance to show up before the calls are counted.
  frame(3);
  EXPECT_TRUE(task.failed());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.contains("bad chart"));
}

TEST_F(TamrelWebLoaderTest, BytesThatDoNotDecodeStillReachSuccessWithAnEmptyResult) {
  server.setGarbage(true);
  bool called = false;
  const engine::log::Capture quiet(engine::log::Level::Trace);
  const auto task = TamrelWebLoader::LoadAsyncTexture(world(), http(), url("/RKVL_Games/US/fm/US011_static_parade.png"),
                                                      [&](DownloadHandlerTexture& handler) {
                                                        called = true;
                                                        // Failing to decode isn't a load error: the success
                                                        // callback runs with a null texture while the raw
                                                        // bytes are kept. Callers therefore have to check
                                                        // the texture even on success.
                                                        EXPECT_EQ(handler.texture, nullptr);
                                                        EXPECT_GT(handler.raw.size(), 0u);
                                                      },
                                                      {});
  ASSERT_TRUE(finished(task));
  EXPECT_TRUE(called);
  EXPECT_EQ(*task.result(), RequestResultState::Success);
}

TEST_F(TamrelWebLoaderTest, TexturesAndClipsAreDecoded) {
  int width = 0;
  std::string clipName;
  double seconds = 0;
  // Both loads are started before either is waited for, so they overlap. A width of -1 means the
  // callback ran without a texture, and 0 means it never ran; both fail the check below.
  const auto cover = TamrelWebLoader::LoadAsyncTexture(
      world(), http(), url("/RKVL_Games/US/fm/US011_static_parade.png"),
      [&](DownloadHandlerTexture& handler) { width = handler.texture ? handler.texture->width() : -1; }, {});
  const auto audio = TamrelWebLoader::LoadAsyncAudioClip(
      world(), http(), url("/RKVL_Games/US/bgm/US011_static_parade.mp3"), AudioType::MPEG,
      [&](DownloadHandlerAudioClip& handler) {
        // Inside a lambda this returns from the lambda alone. The test goes on, and the name and
        // length checks then fail on their starting values.
        ASSERT_TRUE(handler.audioClip);
        clipName = handler.audioClip->name();
        seconds = handler.audioClip->lengthSeconds();
      },
      {}, "US011");
  ASSERT_TRUE(finished(cover) && finished(audio));
  EXPECT_GT(width, 0);
  // The clip's name is the last argument given to the load, not the file name in the address.
  EXPECT_EQ(clipName, "US011");
  EXPECT_GT(seconds, 1.0);
}

TEST_F(TamrelWebLoaderTest, ACancelEndsTheTransferAndNeitherCallbackRuns) {
  using Start = std::function<TamrelWebLoader::Task(WebCancel, int&)>;
  // Each entry starts one kind of load behind the same signature, and both of its callbacks add to
  // one counter. The token is passed by value, yet cancelling the test's own copy stops the load,
  // so copies share their state.
  const struct {
    const char* what;
    Start start;
  } loads[] = {
      {"raw",
       [&](WebCancel cancel, int& calls) {
         return TamrelWebLoader::LoadAsync(
             world(), http(), url(chartPath), [&](engine::DownloadHandler&) { ++calls; },
             [&](RequestResultState) { ++calls; }, cancel);
       }},
      {"texture",
       [&](WebCancel cancel, int& calls) {
         return TamrelWebLoader::LoadAsyncTexture(
             world(), http(), url("/RKVL_Games/US/fm/US011_static_parade.png"),
             [&](DownloadHandlerTexture&) { ++calls; }, [&](RequestResultState) { ++calls; }, cancel);
       }},
      {"audio",
       [&](WebCancel cancel, int& calls) {
         return TamrelWebLoader::LoadAsyncAudioClip(
             world(), http(), url("/RKVL_Games/US/bgm/US011_static_parade.mp3"), AudioType::MPEG,
             [&](DownloadHandlerAudioClip&) { ++calls; }, [&](RequestResultState) { ++calls; }, "US011", cancel);
       }},
  };
  for (const auto& load : loads) {
    SCOPED_TRACE(load.what);
    // A hanging server keeps the request open, so the cancel meets a transfer in progress and not
    // a finished one.
    server.setHang(true);
    // The server's count carries over from one kind of load to the next, so it is compared with
    // this starting value.
    const size_t before = server.requestCount();
    int calls = 0;
    const WebCancel cancel;
    const auto task = load.start(cancel, calls);
    // The server must have seen the request before the cancel; otherwise the later count of
    // exactly one more request wouldn't hold.
    ASSERT_TRUE(frameUntil([&] { return server.requestCount() > before && http().transfers() == 1; }));
    cancel.Cancel();
    EXPECT_EQ(http().inFlight(), 0u) << "the request is dropped at once";
    // The request leaves inFlight() within Cancel(), but its transfer may need further frames to
    // end.
    EXPECT_TRUE(frameUntil([&] { return http().transfers() == 0; }));
    EXPECT_TRUE(task.failed());
    EXPECT_EQ(task.error(), "cancelled");

    int lateCalls = 0;
    const auto late = load.start(cancel, lateCalls);  // given up before it starts
    // No frame has run since the start: a token that is already cancelled makes the task fail
    // within the call.
    EXPECT_TRUE(late.failed());
    EXPECT_EQ(server.requestCount(), before + 1) << "nothing sent";

    server.setHang(false);
    int againCalls = 0;
    // A cancelled token stays cancelled, so the repeat needs a new one. Its success shows that the
    // client still works after a dropped transfer.
    const auto again = load.start(WebCancel(), againCalls);
    ASSERT_TRUE(finished(again));
    EXPECT_EQ(*again.result(), RequestResultState::Success);
    EXPECT_EQ(againCalls, 1);
    // Late callbacks of the two cancelled loads would show up in these frames.
    frame(3);
    EXPECT_EQ(calls + lateCalls, 0);
  }
}

}  // namespace
}  // namespace content_test
