// The three content loaders against the loopback content server: shared downloads, the disk
// cache (hit, miss, empty, corrupt, a killed write) and the server's faults.
#include "SongContentFixture.h"
#include "content/CoverInfo.h"
#include "content/CoverLoader.h"
#include "content/MusicClipInfo.h"
#include "content/MusicJsonInfo.h"
#include "content/MusicJsonLoader.h"
#include "content/SongClips.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <fstream>

namespace content_test {
namespace {

enum class Kind { Cover, Audio, Chart };
constexpr Kind kKinds[] = {Kind::Cover, Kind::Audio, Kind::Chart};
const char* nameOf(Kind kind) { return kind == Kind::Cover ? "cover" : kind == Kind::Audio ? "audio" : "chart"; }

// What one request reported. The callbacks are counted rather than flagged, so a second call would
// show. result stays None until the request's handle completes, which is what settled() waits for.
// Charts leave value null and set textSize.
struct Outcome {
  int success = 0;
  int fail = 0;
  ResultState result = ResultState::None;
  const void* value = nullptr;  // the texture or clip handed over (identity), or the text's size
  size_t textSize = 0;
};

// A remote-only song: nothing of it is built in.
const std::string kRemote = "US011";
using Ids = std::vector<std::string>;

// The loaders are members of the derived class: they are built after the fixture's world exists
// and destroyed before the fixture's destructor takes that world down.
class SongResourceLoaderTest : public SongContentFixture {
 protected:
  CoverLoader covers{world()};
  SongClips clips{world()};
  MusicJsonLoader charts{world()};

  // Starts one load and records its end in `out`. The callbacks hold `out` by reference, so it
  // must outlive the request: a test settles or cancels the request before its Outcome goes out of
  // scope.
  void request(Kind kind, const MusicItem& item, Outcome& out, const SongAddressContext& context) {
    auto done = [&out](const engine::AsyncHandle<ResultState>& task) { out.result = *task.result(); };
    switch (kind) {
      // There is no failure callback to pass here, so a failed cover shows only as
      // ResultState::Fail in the handle's result.
      case Kind::Cover:
        covers
            .LoadTextureAsync(CoverInfo(item, context),
                              [&out](const CoverLoader::TexturePtr& texture) {
                                ++out.success;
                                out.value = texture.get();
                              })
            .onCompleted(done);
        break;
      // The `{}` and 0 skip the second callback, which also receives a time, and the time that
      // would be passed to it.
      case Kind::Audio:
        clips
            .LoadClipAsync(
                MusicClipInfo(item, context),
                [&out](const engine::AudioClipPtr& clip) {
                  ++out.success;
                  out.value = clip.get();
                },
                {}, 0, [&out](RequestResultState state) {
                  EXPECT_EQ(state, RequestResultState::Error);
                  ++out.fail;
                })
            .onCompleted(done);
        break;
      case Kind::Chart:
        charts
            .LoadJsonAsync(
                MusicJsonInfo(item, context),
                [&out](const std::string& text) {
                  ++out.success;
                  out.textSize = text.size();
                },
                [&out](RequestResultState state) {
                  EXPECT_EQ(state, RequestResultState::Error);
                  ++out.fail;
                })
            .onCompleted(done);
        break;
    }
  }
  // With the default context hasAA is false, so the song is treated as remote even if the build
  // contains it.
  void request(Kind kind, const MusicItem& item, Outcome& out) { request(kind, item, out, addressContext()); }

  // Gives up after frameUntil's ten seconds and returns false, so callers have to assert on it
  // before they read the outcome.
  bool settled(const Outcome& out) { return frameUntil([&] { return out.result != ResultState::None; }); }

  // The catalogue URL of the song's resource, and where the cache keeps it.
  static std::string urlOf(Kind kind, const MusicItem& item) {
    return kind == Kind::Cover ? item.coverFile : kind == Kind::Audio ? item.musicFile : item.json_qvtr;
  }
  // Asks the address record for the path instead of composing it here, so the tests look at the
  // very file the loader uses.
  std::filesystem::path cacheOf(Kind kind, const MusicItem& item) {
    const SongAddressContext context = addressContext();
    switch (kind) {
      case Kind::Cover: return CoverInfo(item, context).CachePath;
      case Kind::Audio: return MusicClipInfo(item, context).CachePath;
      case Kind::Chart: return MusicJsonInfo(item, context).CachePath;
    }
    return {};
  }
  void cancel(Kind kind, const std::string& id) {
    switch (kind) {
      case Kind::Cover: return covers.CancelDownload(id);
      case Kind::Audio: return clips.CancelDownload(id);
      case Kind::Chart: return charts.CancelDownload(id);
    }
  }
  // Asks about memory only. A file on disk does not count here, unlike in CheckHasClip and
  // CheckHasJson.
  bool inMemory(Kind kind, const std::string& id) {
    return kind == Kind::Cover ? covers.HasTextures(id) : kind == Kind::Audio ? clips.HasClip(id) : charts.HasJson(id);
  }
  // Plants a cache file before a load. The temporary stream closes at the end of its statement, so
  // the bytes are in the file when this returns; empty `bytes` still create an empty file. A
  // failed ASSERT leaves only this helper, not the calling test.
  static void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(engine::files::createDirectories(path.parent_path()));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
};

TEST_F(SongResourceLoaderTest, TwoCallersInOneFrameShareOneDownload) {
  const MusicItem item = song(kRemote);
  for (const Kind kind : kKinds) {
    SCOPED_TRACE(nameOf(kind));
    // The server's count runs on across the three kinds, so each round compares with its own
    // starting value.
    const size_t before = server.requestCount();
    Outcome first, second;
    request(kind, item, first);
    // No frame has run since the first request, so its download is still open and this one has to
    // join it.
    request(kind, item, second);
    ASSERT_TRUE(settled(first) && settled(second));
    EXPECT_EQ(server.requestCount(), before + 1);
    EXPECT_EQ(first.success, 1);
    EXPECT_EQ(second.success, 1);
    // The same pointer means that both callers got one shared texture or clip, not two decoded
    // copies.
    EXPECT_EQ(first.value, second.value);
    EXPECT_EQ(first.result, ResultState::Success);
  }
  EXPECT_EQ(clips.GetClip(kRemote)->name(), kRemote);
  EXPECT_GT(clips.GetClip(kRemote)->lengthSeconds(), 1.0);
  EXPECT_EQ(charts.GetJson(kRemote), content_test::readText(kGenerated / "ContentServer/RKVL_Games/US/json" /
                                                            lastSegment(item.json_qvtr)));
}

TEST_F(SongResourceLoaderTest, ACacheMissDownloadsAndSavesTheWholeFile) {
  const MusicItem item = song(kRemote);
  for (const Kind kind : kKinds) {
    SCOPED_TRACE(nameOf(kind));
    const auto cache = cacheOf(kind, item);
    // If the file were already there, the load would be a cache hit and prove nothing about
    // saving.
    ASSERT_FALSE(engine::files::exists(cache));
    Outcome out;
    request(kind, item, out);
    ASSERT_TRUE(settled(out));
    // The caller is answered independently of the cache write, so the file may not be complete
    // until the writer has nothing pending.
    settleWrites();
    EXPECT_EQ(readBytes(cache), served(urlOf(kind, item)));
    // The song id is part of the cache file's name.
    EXPECT_TRUE(cache.filename().string().starts_with(kRemote));
  }
  EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(SongResourceLoaderTest, ACacheHitReadsTheFileAndWritesNothing) {
  const MusicItem item = song(kRemote);
  for (const Kind kind : kKinds) {
    SCOPED_TRACE(nameOf(kind));
    const auto cache = cacheOf(kind, item);
    writeFile(cache, served(urlOf(kind, item)));
    // The time stamp is the evidence: rewriting even identical bytes would normally move it.
    const auto written = std::filesystem::last_write_time(cache);
    // Each `kind != ... ||` limits the check to its own kind; for the others the expectation holds
    // trivially.
    EXPECT_TRUE(kind != Kind::Audio || clips.CheckHasClip(MusicClipInfo(item, addressContext())));
    EXPECT_TRUE(kind != Kind::Chart || charts.CheckHasJson(MusicJsonInfo(item, addressContext())));
    Outcome out;
    request(kind, item, out);
    ASSERT_TRUE(settled(out));
    // A write that was wrongly queued would land here, before the time stamp is compared.
    settleWrites();
    EXPECT_EQ(out.success, 1);
    EXPECT_EQ(std::filesystem::last_write_time(cache), written);
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(SongResourceLoaderTest, AnEmptyOrCorruptCacheFileIsDeletedAndFetchedAgain) {
  // One file has no bytes at all; the other has seven that are neither an image, nor audio, nor
  // valid JSON, so every loader has to reject it on decoding.
  const std::vector<std::vector<std::uint8_t>> badFiles = {{}, {'n', 'o', 'p', 'e', ' ', '{', '['}};
  for (const auto& bad : badFiles) {
    for (const Kind kind : kKinds) {
      // Each bad file gets its own song. With a shared one, the second round would find the first
      // round's resource in memory and never open the corrupt file.
      const MusicItem item = song(bad.empty() ? "US009" : "US010");
      SCOPED_TRACE(std::string(nameOf(kind)) + (bad.empty() ? " empty" : " corrupt"));
      const auto cache = cacheOf(kind, item);
      writeFile(cache, bad);
      const size_t before = server.requestCount();
      Outcome out;
      const engine::log::Capture quiet(engine::log::Level::Trace);
      request(kind, item, out);
      ASSERT_TRUE(settled(out));
      settleWrites();
      EXPECT_EQ(out.success, 1);
      // Exactly one more request: the bad file leads to one download, and its bytes replace the
      // file.
      EXPECT_EQ(server.requestCount(), before + 1);
      EXPECT_EQ(readBytes(cache), served(urlOf(kind, item)));
    }
  }
}

TEST_F(SongResourceLoaderTest, ServerFaultsFailEveryCallerAndLeaveNoCacheFile) {
  // `set` switches the fault on with true and off with false; for the two status faults, status 0
  // ends the override.
  struct Fault {
    const char* name;
    std::function<void(content_server::ContentServer&, bool)> set;
  };
  const Fault faults[] = {
      {"404", [](auto& s, bool on) { s.setStatus(on ? 404 : 0); }},
      {"500", [](auto& s, bool on) { s.setStatus(on ? 500 : 0); }},
      {"truncated", [](auto& s, bool on) { s.setTruncate(on); }},
      {"garbage", [](auto& s, bool on) { s.setGarbage(on); }},
      {"hang", [](auto& s, bool on) { s.setHang(on); }},
  };
  // One song for each fault, matched by index. The retry at the end of a round loads the song
  // successfully, so reusing it would be answered from memory or the cache and the next fault
  // would never be met.
  const Ids songs = {"US001", "US002", "US003", "US004", "US005"};
  for (size_t f = 0; f < std::size(faults); ++f) {
    const MusicItem item = song(songs[f]);
    for (const Kind kind : kKinds) {
      SCOPED_TRACE(std::string(faults[f].name) + " " + nameOf(kind));
      faults[f].set(server, true);
      Outcome first, second;
      {
        const engine::log::Capture quiet(engine::log::Level::Trace);
        request(kind, item, first);
        request(kind, item, second);
        // The hanging server is covered by this wait too: the fixture's client gives up a stalled
        // transfer after about a second, well inside the ten seconds allowed.
        ASSERT_TRUE(settled(first) && settled(second));
      }
      // The fault ends only after both callers have settled, so neither can be rescued by a
      // healthy answer, and the retry below meets a working server.
      faults[f].set(server, false);
      // Lets any queued write finish first; otherwise a missing cache file could just mean that
      // the check came too early.
      settleWrites();
      EXPECT_EQ(first.result, ResultState::Fail);
      EXPECT_EQ(second.result, ResultState::Fail);
      EXPECT_EQ(first.success + second.success, 0);
      // Covers have no failure callback; the others tell every caller.
      EXPECT_EQ(first.fail, kind == Kind::Cover ? 0 : 1);
      EXPECT_EQ(second.fail, kind == Kind::Cover ? 0 : 1);
      EXPECT_FALSE(inMemory(kind, item.musicId));
      EXPECT_FALSE(engine::files::exists(cacheOf(kind, item)));

      // Nothing of the failure is left: the next request downloads again.
      Outcome again;
      request(kind, item, again);
      ASSERT_TRUE(settled(again));
      EXPECT_EQ(again.success, 1);
    }
  }
}

TEST_F(SongResourceLoaderTest, AGivenUpDownloadFailsItsCallersAndTheNextRequestStartsAnew) {
  const MusicItem item = song(kRemote);
  engine::HttpClient& http = *world().service<engine::HttpClient>();
  for (const Kind kind : kKinds) {
    SCOPED_TRACE(nameOf(kind));
    server.setHang(true);
    const size_t before = server.requestCount();
    Outcome hanging;
    request(kind, item, hanging);
    // Waits until the request has reached the server and its transfer is running, so that the
    // cancel meets a download in progress and not one still to be sent.
    ASSERT_TRUE(frameUntil([&] { return server.requestCount() > before && http.transfers() == 1; }));
    // No frame runs between this call and the next three checks, so the failure callback, the
    // handle's result and the client's in-flight count must all be settled inside it.
    cancel(kind, kRemote);
    EXPECT_EQ(hanging.fail, kind == Kind::Cover ? 0 : 1) << "told at once, not after the transfer limit";
    EXPECT_EQ(hanging.result, ResultState::Fail);
    EXPECT_EQ(http.inFlight(), 0u) << "the transfer itself is given up";
    // The transfer itself takes some frames to wind down. Waiting for it keeps it from being
    // confused with the retry's.
    EXPECT_TRUE(frameUntil([&] { return http.transfers() == 0; }));

    server.setHang(false);
    Outcome again;
    request(kind, item, again);
    ASSERT_TRUE(settled(again));
    EXPECT_EQ(again.success, 1);
    // One request for the cancelled download and one for the retry, so the retry did not attach
    // itself to the old transfer.
    EXPECT_EQ(server.requestCount(), before + 2) << "a transfer of its own";
    EXPECT_EQ(hanging.success, 0) << "the given-up one never answers";
  }
}

TEST_F(SongResourceLoaderTest, AWriteKilledHalfWayLeavesNothingThatCountsAsCached) {
  const MusicItem item = song(kRemote);
  const auto cache = cacheOf(Kind::Audio, item);
  // What a killed write leaves: a part of the file under a temporary name beside it.
  auto half = served(item.musicFile);
  // Half of the real bytes, so the content starts like a valid file and only the name keeps it
  // from being used.
  half.resize(half.size() / 2);
  writeFile(cache.parent_path() / ("." + cache.filename().string() + ".tmp-k1ll3d"), half);
  EXPECT_FALSE(clips.CheckHasClip(MusicClipInfo(item, addressContext())));

  Outcome out;
  request(Kind::Audio, item, out);
  ASSERT_TRUE(settled(out));
  settleWrites();
  // The one request shows that the partial file was not taken for the cached one; the cache path
  // then receives the whole file.
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(readBytes(cache), served(item.musicFile));
}

TEST_F(SongResourceLoaderTest, ReleasedAudioLoadsAgainFromTheCache) {
  const MusicItem item = song(kRemote);
  Outcome first;
  request(Kind::Audio, item, first);
  ASSERT_TRUE(settled(first));
  // Release drops the copy in memory, so the file has to be on disk first or the second load would
  // need the server again.
  settleWrites();
  clips.Release(kRemote);
  EXPECT_FALSE(clips.HasClip(kRemote));
  // Memory is empty by now, so this is true only because of the cache file.
  EXPECT_TRUE(clips.CheckHasClip(MusicClipInfo(item, addressContext())));

  Outcome second;
  request(Kind::Audio, item, second);
  ASSERT_TRUE(settled(second));
  EXPECT_EQ(second.success, 1);
  // Still the first download's request: the second load came from disk, and the clip is again
  // named after the song id.
  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(clips.GetClip(kRemote)->name(), kRemote);
}

TEST_F(SongResourceLoaderTest, AClipReleasedWhileDownloadingDoesNotComeBackWhenItLands) {
  const MusicItem item = song(kRemote);
  Outcome first;
  request(Kind::Audio, item, first);
  // No frame has run since the request, so there is no clip to drop yet; the loader has to
  // remember the release until the download ends.
  clips.Release(kRemote);  // the download is on its way
  ASSERT_TRUE(settled(first));
  EXPECT_EQ(first.success, 1) << "whoever asked still gets the clip";
  EXPECT_FALSE(clips.HasClip(kRemote)) << "the release holds";
  // The download still writes its cache file despite the release, and the second request relies on
  // that file being complete.
  settleWrites();

  // A later request is served again (from the cache the download wrote).
  Outcome second;
  request(Kind::Audio, item, second);
  ASSERT_TRUE(settled(second));
  EXPECT_EQ(second.success, 1);
  // The release covered only the download that was running; a request made after it keeps its clip
  // in memory as usual.
  EXPECT_TRUE(clips.HasClip(kRemote));
}

TEST_F(SongResourceLoaderTest, AClipInMemoryIsHandedOverAtOnceWithTheTimePassedThrough) {
  const MusicItem item = song(kRemote);
  Outcome first;
  request(Kind::Audio, item, first);
  ASSERT_TRUE(settled(first));
  // Starts at a value other than 12.5, so the check below passes only if the callback was given
  // the caller's time unchanged.
  float time = 0;
  int calls = 0;
  (void)clips.LoadClipAsync(MusicClipInfo(item, addressContext()), {},
                            [&](const engine::AudioClipPtr&, float t) {
                              time = t;
                              ++calls;
                            },
                            12.5f);
  EXPECT_EQ(calls, 1);  // inside the call: nothing to wait for
  EXPECT_EQ(time, 12.5f);
}

TEST_F(SongResourceLoaderTest, ThePreloadTellsWhetherTheClipArrived) {
  const MusicItem item = song(kRemote);
  ResultState result = ResultState::None;
  // No callbacks are passed, so the handle is the only way to learn how the preload ended.
  clips.LoadClipAsync(MusicClipInfo(item, addressContext())).onCompleted([&](const auto& task) {
    result = *task.result();
  });
  ASSERT_TRUE(frameUntil([&] { return result != ResultState::None; }));
  EXPECT_EQ(result, ResultState::Success);
  EXPECT_TRUE(clips.HasClip(kRemote));

  server.setStatus(404);
  // A different song is needed: the first is in memory by now and would succeed without meeting
  // the 404.
  const MusicItem other = song("US008");
  // Without this reset the earlier Success would end the next wait at once.
  result = ResultState::None;
  const engine::log::Capture quiet(engine::log::Level::Trace);
  clips.LoadClipAsync(MusicClipInfo(other, addressContext())).onCompleted([&](const auto& task) {
    result = *task.result();
  });
  ASSERT_TRUE(frameUntil([&] { return result != ResultState::None; }));
  EXPECT_EQ(result, ResultState::Fail);
}

TEST_F(SongResourceLoaderTest, BuiltInResourcesLoadByAddressWithoutTheNetwork) {
  installBuiltInAssets();
  const MusicItem item = song("US001");
  // Both parts matter: the pack must be present and the label must match the song's table row for
  // the records to become Local.
  const SongAddressContext local = addressContext(true, "US");
  // Nothing has been loaded yet, so a built-in resource counts as available from its address
  // alone, without a copy in memory or a cache file.
  ASSERT_TRUE(clips.CheckHasClip(MusicClipInfo(item, local)));
  ASSERT_TRUE(charts.CheckHasJson(MusicJsonInfo(item, local)));
  for (const Kind kind : kKinds) {
    SCOPED_TRACE(nameOf(kind));
    Outcome out;
    request(kind, item, out, local);
    ASSERT_TRUE(settled(out));
    EXPECT_EQ(out.success, 1);
    EXPECT_TRUE(inMemory(kind, "US001"));
  }
  EXPECT_EQ(server.requestCount(), 0u);
  // A built-in clip keeps its asset's name, which starts with the song id.
  EXPECT_TRUE(clips.GetClip("US001")->name().starts_with("US001"));
}

TEST_F(SongResourceLoaderTest, AFailedBuiltInLoadCallsFailAndIsTriedAgain) {
  installBuiltInAssets();
  MusicClipInfo info(song("US001"), addressContext(true, "US"));
  ASSERT_EQ(info.AddressType, AddressType::Local);
  // Changed after construction, so the record stays Local but points to an asset that is not
  // there; the load has to fail in the asset loader, not in the choice of address.
  info.AddressablePath = "Assets/_A/Music/missing.mp3";
  // The second attempt must report a failure of its own. If the first were remembered as still
  // running or as loaded, this round would time out or count a success.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fails = 0, successes = 0;
    const engine::log::Capture quiet(engine::log::Level::Trace);
    (void)clips.LoadClipAsync(
        info, [&](const engine::AudioClipPtr&) { ++successes; }, {}, 0, [&](RequestResultState) { ++fails; });
    ASSERT_TRUE(frameUntil([&] { return fails + successes > 0; }));
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(successes, 0);
  }
}

TEST_F(SongResourceLoaderTest, AChartWithoutAUrlFails) {
  MusicItem item = song(kRemote);
  // Only the id changes; the chart name stays valid, so the missing region row alone is what
  // leaves HttpPath empty.
  item.musicId = "ZZ001";  // no WebUrlPath row for "ZZ"
  const MusicJsonInfo info(item, addressContext());
  EXPECT_EQ(info.AddressType, AddressType::Http);
  EXPECT_TRUE(info.HttpPath.empty());
  Outcome out;
  const engine::log::Capture quiet(engine::log::Level::Trace);
  // Builds its own record from the same item and context, so it meets the same empty URL and must
  // fail without sending a request.
  request(Kind::Chart, item, out);
  ASSERT_TRUE(settled(out));
  EXPECT_EQ(out.fail, 1);
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace content_test
