/*
 * Runs AssetsByAddress against real files in a temporary folder and a content server on this
 * machine, so loads go through reading, downloading, caching and decoding. A load returns a
 * running handle at once, and the tests then step world frames until it completes, because
 * completion and callbacks are delivered during a frame. Loads complete in the order they were
 * asked for, which lets several tests wait on the last handle alone. Reference counts, the
 * server's request count and the cache folder show what was shared, fetched or given back.
 */
#include "engine/assets/AssetsByAddress.h"

#include "AssetTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"
#include "tools/content_server/ContentServer.h"

#include <gtest/gtest.h>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Builds a fresh folder, server, catalogue and loader for each test, so request counts, reference
// counts and the download cache start empty.
class AssetsByAddressTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    local_ = dir_.path() / "local";
    served_ = dir_.path() / "served";
    // The clips have different lengths (100, 200 and 300 frames), so a test can tell from the
    // sample count which file it was given.
    asset_test::write(local_ / "Sound/win.wav", asset_test::wavBytes(100));
    asset_test::write(local_ / "Sound/fail.wav", asset_test::wavBytes(200));
    asset_test::write(local_ / "Road/coast.json", R"({"name": "coast"})");
    asset_test::write(local_ / "Road/canyon.json", R"({"name": "canyon"})");
    asset_test::write(local_ / "Cover/night.png", asset_test::pngBytes());
    // Readable but not valid JSON, to reach the decoding failure rather than the reading one.
    asset_test::write(local_ / "broken.json", "{");
    songBytes_ = asset_test::wavBytes(300);
    asset_test::write(served_ / "RKVL_Games/US/bgm/song.wav", songBytes_);
    asset_test::write(served_ / "RKVL_Games/US/json/song.json", R"({"notes": []})");
    // The server has to be running before makeCatalogue and options are called, since both put its
    // base URL into what they return.
    server_ = std::make_unique<content_server::ContentServer>(content_server::Options{.root = served_});
    ASSERT_TRUE(server_->start());
    world.setDataDir(dir_.path() / "data");
    catalogue_ = makeCatalogue("1");
    assets_ = std::make_unique<AssetsByAddress>(world, *AssetCatalogue::fromJson(catalogue_, "test"), options(), &http_);
  }

  // The entry order matters: label and multi-key loads are expected to return assets in this
  // order. Some addresses end in .mp3 while their files are .wav, which keeps address and file
  // apart. The chart's size of 13 is the byte length of {"notes": []}, and it has no hash, whereas
  // the song has both size and hash.
  json makeCatalogue(const std::string& version) {
    return {{"version", version},
            {"groups", {{"songs", {{"baseUrl", server_->baseUrl()}}}}},
            {"entries",
             {{{"address", "Assets/_A/Sound/win.mp3"}, {"file", "Sound/win.wav"}, {"labels", {"Sound"}}},
              {{"address", "Assets/_A/Sound/fail.mp3"}, {"file", "Sound/fail.wav"}, {"labels", {"Sound"}}},
              {{"address", "Road/coast"}, {"file", "Road/coast.json"}, {"labels", {"Road", "Day"}}},
              {{"address", "Road/canyon"}, {"file", "Road/canyon.json"}, {"labels", {"Road", "Night"}}},
              {{"address", "Cover/night"}, {"file", "Cover/night.png"}, {"labels", {"Night"}}},
              {{"address", "broken"}, {"file", "broken.json"}},
              {{"address", "gone"}, {"file", "not/there.json"}},
              {{"address", "song"},
               {"file", "RKVL_Games/US/bgm/song.wav"},
               {"group", "songs"},
               {"labels", {"Batch"}},
               {"size", songBytes_.size()},
               {"hash", sha256Hex(songBytes_)}},
              {{"address", "chart"}, {"file", "RKVL_Games/US/json/song.json"}, {"group", "songs"}, {"labels", {"Batch"}}, {"size", 13}},
              {{"address", "Scenes/Hall"}, {"type", "scene"}}}}};
  }

  // With cacheDir left empty, downloads land under the world's data folder, where the cache tests
  // look for them.
  AssetsByAddress::Options options() const {
    return {.localRoot = local_, .cacheDir = {}, .catalogueUrl = server_->baseUrl() + "/catalog.json", .baseUrls = {}};
  }

  template <class Handle>
  void finish(const Handle& handle) {
    // Done covers failure as well as success, so callers still check the outcome. A timeout ends
    // this helper alone, and the calling test runs on with the failure recorded.
    ASSERT_TRUE(asset_test::framesUntil([this] { frame(); }, [&] { return handle.isDone(); })) << "never completed";
  }

  testing_support::TempDir dir_;
  std::filesystem::path local_, served_;
  std::vector<std::uint8_t> songBytes_;
  std::unique_ptr<content_server::ContentServer> server_;
  json catalogue_;
  // Declared before assets_, which is given its address, so that the client is destroyed after the
  // loader.
  HttpClient http_{world.mainThread()};
  std::unique_ptr<AssetsByAddress> assets_;
};

TEST_F(AssetsByAddressTest, SingleLoadCompletesOnALaterFrameWithTheRightKind) {
  bool called = false;
  AssetHandle handle = assets_->loadAsset("Assets/_A/Sound/win.mp3");
  handle.onCompleted([&](AssetHandle::Base) { called = true; });
  // The handle stays Running until a frame is run, even for a small local file, so a caller has
  // time to attach callbacks.
  EXPECT_EQ(handle.status(), LoadStatus::Running);
  EXPECT_FALSE(called);
  frame();
  EXPECT_TRUE(called);
  ASSERT_EQ(handle.status(), LoadStatus::Succeeded);
  const auto clip = handle.as<AudioClip>();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleCount(), 100u);
  EXPECT_EQ(handle.asset()->name(), "win");

  const AssetHandle texture = assets_->loadAsset<render::Texture>("Cover/night");
  const AssetHandle text = assets_->loadAsset<TextAsset>("Road/coast");
  // Waiting for the text is enough, since the texture was asked for first and so is complete by
  // then.
  finish(text);
  ASSERT_TRUE(texture.as<render::Texture>());
  EXPECT_EQ(text.as<TextAsset>()->text, R"({"name": "coast"})");

  // A callback attached after completion is still posted, not run inside the call.
  bool late = false;
  handle.onCompleted([&](AssetHandle::Base) { late = true; });
  EXPECT_FALSE(late);
  frame();
  EXPECT_TRUE(late);
}

TEST_F(AssetsByAddressTest, LoadsAskedTogetherDecodeSideBySideOffTheMainThreadAndFinishInOrder) {
  // Each decode waits until both have started: decoded one after the other, neither would see
  // the other and both would give up.
  std::mutex mutex;
  std::condition_variable bothStarted;
  int started = 0;
  std::vector<std::thread::id> decodedOn;
  // Replaces the Json decoder for this test's loader. The cover is a png and keeps its usual
  // decoder, so just the two road files meet here.
  assets_->decoders().set(AssetType::Json, [&](const DecodeInput& in) -> AssetPtr {
    std::unique_lock lock(mutex);
    decodedOn.push_back(std::this_thread::get_id());
    ++started;
    bothStarted.notify_all();
    // wait_for gives up the mutex while it waits, which lets the second decode enter and raise the
    // count to 2. If decodes ran one at a time, the first would time out after five seconds and
    // return null, failing its load.
    if (!bothStarted.wait_for(lock, std::chrono::seconds(5), [&] { return started >= 2; })) return nullptr;
    return Asset::make(std::string(in.name), AssetType::Json, std::make_shared<const nlohmann::json>(json::object()));
  });
  std::vector<std::string> finished;
  AssetHandle coast = assets_->loadAsset("Road/coast");
  AssetHandle canyon = assets_->loadAsset("Road/canyon");
  AssetHandle night = assets_->loadAsset("Cover/night");
  auto record = [&finished](const char* name) { return [&finished, name](AssetHandle::Base) { finished.push_back(name); }; };
  coast.onCompleted(record("coast"));
  canyon.onCompleted(record("canyon"));
  night.onCompleted(record("night"));
  // A single frame has to deliver all three loads, so it must wait for the decodes still running
  // on other threads.
  frame();
  EXPECT_EQ(finished, (std::vector<std::string>{"coast", "canyon", "night"}));
  EXPECT_EQ(coast.status(), LoadStatus::Succeeded);
  EXPECT_EQ(canyon.status(), LoadStatus::Succeeded);
  ASSERT_EQ(decodedOn.size(), 2u);
  EXPECT_NE(decodedOn[0], std::this_thread::get_id());
  EXPECT_NE(decodedOn[1], std::this_thread::get_id());
}

TEST_F(AssetsByAddressTest, FailuresAreHandlesWithAnError) {
  struct Case {
    const char* address;
    std::optional<AssetType> type;
    const char* error;
  };
  // The cases fail at different stages: lookup, file reading, decoding, decoding as a requested
  // type that overrides the catalogue's, and asking for a scene as an asset.
  const std::vector<Case> cases = {
      {"Assets/_A/Sound/nothing.mp3", std::nullopt, "no asset at address"},
      {"gone", std::nullopt, "cannot be read"},
      {"broken", std::nullopt, "could not be read as json"},
      {"Road/coast", AssetType::Texture, "could not be read as texture"},
      {"Scenes/Hall", std::nullopt, "is a scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    log::Capture capture(log::Level::Warn);
    const AssetHandle handle = assets_->loadAsset(c.address, c.type);
    // Even an unknown address gives a running handle that fails later, so callers handle errors in
    // one place.
    EXPECT_EQ(handle.status(), LoadStatus::Running);
    finish(handle);
    EXPECT_EQ(handle.status(), LoadStatus::Failed);
    EXPECT_NE(handle.error().find(c.error), std::string::npos) << handle.error();
    EXPECT_FALSE(handle.asset());
    // A failed load gives back its reference by itself; the handle has not been released here.
    EXPECT_EQ(assets_->refCount(c.address), 0);
    EXPECT_FALSE(capture.lines().empty());
  }
}

TEST_F(AssetsByAddressTest, LabelLoadCallsBackPerAssetInCatalogueOrder) {
  std::vector<std::string> arrived;
  const AssetHandle handle = assets_->loadAssets("Sound", [&](const AssetPtr& a) { arrived.push_back(a->name()); });
  finish(handle);
  ASSERT_TRUE(handle.succeeded());
  EXPECT_EQ(arrived, (std::vector<std::string>{"win", "fail"}));
  const auto list = handle.assets();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]->as<AudioClip>()->sampleCount(), 200u);

  // A kind filter keeps only entries of that kind; a label with none of it fails.
  const AssetHandle night = assets_->loadAssets("Night", {}, AssetType::Texture);
  const AssetHandle none = assets_->loadAssets("Sound", {}, AssetType::Texture);
  finish(none);
  ASSERT_TRUE(night.succeeded());
  ASSERT_EQ(night.assets().size(), 1u);
  EXPECT_EQ(night.asset()->name(), "night");
  EXPECT_TRUE(none.failed());
}

TEST_F(AssetsByAddressTest, MultiKeyLoadsMergeByUnionOrIntersection) {
  struct Case {
    std::vector<std::string> keys;
    MergeMode mode;
    std::vector<std::string> names;  // empty: the load fails
  };
  // The order of the keys does not change the order of the result, and canyon, which carries both
  // Road and Night, appears once in their union. An address works as a key next to labels. An
  // unknown key adds nothing to a union but empties an intersection.
  const std::vector<Case> cases = {
      {{"Road", "Night"}, MergeMode::Union, {"coast", "canyon", "night"}},
      {{"Night", "Road"}, MergeMode::Union, {"coast", "canyon", "night"}},
      {{"Road", "Night"}, MergeMode::Intersection, {"canyon"}},
      {{"Road", "Road/coast"}, MergeMode::Intersection, {"coast"}},
      {{"Road", "Sound"}, MergeMode::Intersection, {}},
      {{"Road", "Unknown"}, MergeMode::Union, {"coast", "canyon"}},
      {{"Road", "Unknown"}, MergeMode::Intersection, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys) + (c.mode == MergeMode::Union ? " any" : " all"));
    log::Capture quiet(log::Level::Warn);
    const AssetHandle handle = assets_->loadAssets(c.keys, c.mode);
    finish(handle);
    std::vector<std::string> names;
    for (const auto& asset : handle.assets()) names.push_back(asset->name());
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(handle.succeeded(), !c.names.empty());
    // Several cases load the same assets, so each gives its references back before the next
    // begins.
    handle.release();
  }
}

TEST_F(AssetsByAddressTest, ReferencesAreCountedByAddress) {
  const AssetHandle a = assets_->loadAsset("Road/coast");
  const AssetHandle b = assets_->loadAsset("Road/coast");
  const AssetHandle roads = assets_->loadAssets("Road");
  // Asked for last, so a and b are complete as well once this one is.
  finish(roads);
  ASSERT_TRUE(a.succeeded() && b.succeeded());
  EXPECT_EQ(a.asset().get(), b.asset().get()) << "one decode, shared";
  EXPECT_EQ(roads.asset().get(), a.asset().get());
  // Two single loads and one label load make 3. Canyon was reached through the label alone and has
  // 1.
  EXPECT_EQ(assets_->refCount("Road/coast"), 3);
  EXPECT_EQ(assets_->refCount("Road/canyon"), 1);

  a.release();
  EXPECT_EQ(a.status(), LoadStatus::None);
  a.release();  // twice is once
  EXPECT_EQ(assets_->refCount("Road/coast"), 2);
  roads.release();
  EXPECT_EQ(assets_->refCount("Road/coast"), 1);
  EXPECT_EQ(assets_->refCount("Road/canyon"), 0);
  const AssetPtr held = b.asset();
  // Releasing by asset instead of by handle gives back the one reference left, the one b took.
  assets_->release(held);
  EXPECT_EQ(assets_->refCount("Road/coast"), 0);
  EXPECT_EQ((*held->as<json>())["name"], "coast") << "a holder keeps its asset";

  // Loaded again after the count reached zero: a fresh asset.
  const AssetHandle again = assets_->loadAsset("Road/coast");
  finish(again);
  // The comparison means something because held still keeps the old asset alive, so the new one
  // cannot have been placed at the same address.
  EXPECT_NE(again.asset().get(), held.get());
  EXPECT_EQ(assets_->refCount("Road/coast"), 1);
}

TEST_F(AssetsByAddressTest, ReleaseWhileRunningAndAutoReleaseGiveEverythingBack) {
  bool called = false;
  const AssetHandle early = assets_->loadAssets("Road", [&](const AssetPtr&) { called = true; });
  early.onCompleted([&](AssetHandle::Base) { called = true; });
  // Released before any frame has run, so neither the per-asset callback nor the completion
  // callback may fire afterwards.
  early.release();
  frame(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(assets_->refCount("Road/coast"), 0);

  std::vector<AssetPtr> roads;
  // The callback's copy of the list is what keeps the assets alive once the automatic release has
  // brought the counts to zero.
  assets_->loadAssetsAutoRelease({"Road"}, MergeMode::Union, [&](const std::vector<AssetPtr>& list) { roads = list; });
  AssetPtr win;
  assets_->loadAssetAutoRelease("Assets/_A/Sound/win.mp3", [&](const AssetPtr& asset) { win = asset; });
  bool failedCalled = false;
  log::Capture quiet(log::Level::Warn);
  // A failed auto-release load does not call back with null; it does not call back at all.
  assets_->loadAssetAutoRelease("gone", [&](const AssetPtr&) { failedCalled = true; });
  // No handles were kept to wait on, so a fixed number of frames is run.
  frame(3);
  ASSERT_EQ(roads.size(), 2u);
  EXPECT_TRUE(win);
  EXPECT_FALSE(failedCalled);
  EXPECT_EQ(assets_->refCount("Road/coast"), 0);
  EXPECT_EQ(assets_->refCount("Assets/_A/Sound/win.mp3"), 0);
  EXPECT_EQ((*roads[0]->as<json>())["name"], "coast") << "usable after the release";
}

TEST_F(AssetsByAddressTest, RemoteGroupDownloadsOnceThenLoadsFromTheCache) {
  const AssetHandle first = assets_->loadAsset("song");
  // Asked for while the first load is still running, so it must join that download: the server
  // sees one request and both handles share one asset.
  const AssetHandle joined = assets_->loadAsset("song");
  finish(first);
  finish(joined);
  ASSERT_TRUE(first.succeeded()) << first.error();
  EXPECT_EQ(first.as<AudioClip>()->sampleCount(), 300u);
  EXPECT_EQ(first.asset().get(), joined.asset().get());
  EXPECT_EQ(server_->requestCount(), 1u);
  // The content hash is a folder in the cache path, so a song with other bytes gets a path of its
  // own and an old copy is not mistaken for it.
  const auto cached = world.dataDir() / "Download/aa/songs" / sha256Hex(songBytes_) / "RKVL_Games/US/bgm/song.wav";
  EXPECT_EQ(files::readBytes(cached), songBytes_);

  // Both references must go first. A live asset could answer the third load from memory and prove
  // nothing about the cache.
  first.release();
  joined.release();
  ASSERT_EQ(assets_->refCount("song"), 0);
  const AssetHandle second = assets_->loadAsset("song");
  finish(second);
  ASSERT_TRUE(second.succeeded());
  EXPECT_EQ(server_->requestCount(), 1u) << "the second load reads the cache";
}

TEST_F(AssetsByAddressTest, RemoteFailuresFailTheLoadAndLeaveNoCacheFile) {
  log::Capture quiet(log::Level::Warn);
  server_->setStatus(404);
  const AssetHandle missing = assets_->loadAsset("song");
  finish(missing);
  EXPECT_TRUE(missing.failed());
  EXPECT_NE(missing.error().find("404"), std::string::npos) << missing.error();

  server_->setStatus(0);
  // One frame longer than the song the catalogue was built from, so the served file matches
  // neither the listed size nor the hash.
  asset_test::write(served_ / "RKVL_Games/US/bgm/song.wav", asset_test::wavBytes(301));  // not what the hash says
  const AssetHandle tampered = assets_->loadAsset("song");
  finish(tampered);
  EXPECT_TRUE(tampered.failed());
  EXPECT_FALSE(files::exists(world.dataDir() / "Download/aa/songs" / sha256Hex(songBytes_) / "RKVL_Games/US/bgm/song.wav"));

  // Shares the world, and so the data folder, with assets_. The song must still be uncached at
  // this point, or this loader could succeed without a client.
  AssetsByAddress offline(world, *AssetCatalogue::fromJson(catalogue_, "test"), options(), nullptr);
  const AssetHandle noClient = offline.loadAsset("song");
  finish(noClient);
  EXPECT_TRUE(noClient.failed());
  EXPECT_NE(noClient.error().find("HTTP client"), std::string::npos);
}

TEST_F(AssetsByAddressTest, DownloadSizeIsZeroOnceDependenciesAreCached) {
  auto size = assets_->downloadSize({"Batch", "Sound"});
  finish(size);
  ASSERT_TRUE(size.succeeded());
  // The song plus 13 bytes for the chart. The Sound clips were asked about too but are local and
  // add nothing.
  EXPECT_EQ(*size.result(), songBytes_.size() + 13);
  auto local = assets_->downloadSize({"Sound"});
  finish(local);
  EXPECT_EQ(*local.result(), 0u) << "local groups are never downloaded";

  auto download = assets_->downloadDependencies({"Batch"});
  finish(download);
  ASSERT_TRUE(download.succeeded()) << download.error();
  // The result is the number of bytes fetched, so it equals the size announced before, and
  // repeating the download below gives 0.
  EXPECT_EQ(*download.result(), songBytes_.size() + 13);
  EXPECT_EQ(server_->requestCount(), 2u);

  auto after = assets_->downloadSize({"Batch"});
  auto again = assets_->downloadDependencies({"Batch"});
  // The size query was asked for before this download, so its result can be read without a wait of
  // its own.
  finish(again);
  EXPECT_EQ(*after.result(), 0u);
  EXPECT_EQ(*again.result(), 0u);
  EXPECT_EQ(server_->requestCount(), 2u);

  const AssetHandle chart = assets_->loadAsset("chart");
  finish(chart);
  ASSERT_TRUE(chart.succeeded()) << chart.error();
  EXPECT_EQ((*chart.as<json>())["notes"], json::array());
  // Still two requests: the chart loads from the cache although its entry has a size and no hash.
  EXPECT_EQ(server_->requestCount(), 2u);
}

TEST_F(AssetsByAddressTest, DependencyDownloadFailsWhenAFileDoes) {
  log::Capture quiet(log::Level::Warn);
  server_->setTruncate(true);
  auto download = assets_->downloadDependencies({"Batch"});
  finish(download);
  EXPECT_TRUE(download.failed());
  server_->setTruncate(false);
  auto size = assets_->downloadSize({"Batch"});
  finish(size);
  // The full size is still owed after the failure, so neither file of the batch was taken into the
  // cache.
  EXPECT_EQ(*size.result(), songBytes_.size() + 13) << "nothing half-written counts as cached";
}

TEST_F(AssetsByAddressTest, CatalogueCheckAndUpdateSwapEntries) {
  auto same = assets_->checkForCatalogueUpdates();
  {
    log::Capture quiet(log::Level::Warn);
    finish(same);
  }
  // Failing to fetch the remote catalogue is a failed check, unlike the next step, where the same
  // version is found and the check succeeds with an empty list.
  EXPECT_TRUE(same.failed()) << "no remote catalogue served yet";

  asset_test::write(served_ / "catalog.json", makeCatalogue("1").dump());
  auto upToDate = assets_->checkForCatalogueUpdates();
  finish(upToDate);
  ASSERT_TRUE(upToDate.succeeded());
  EXPECT_TRUE(upToDate.result()->empty());

  json next = makeCatalogue("2");
  // The new address points at a file that already exists, so the catalogue is the one thing that
  // changes between versions.
  next["entries"].push_back({{"address", "Road/skyline"}, {"file", "Road/coast.json"}, {"labels", {"Road"}}});
  asset_test::write(served_ / "catalog.json", next.dump());
  auto check = assets_->checkForCatalogueUpdates();
  finish(check);
  ASSERT_TRUE(check.succeeded());
  ASSERT_EQ(check.result()->size(), 1u);
  // The check reports one update but leaves the entries in use alone; they are swapped by
  // updateCatalogues below.
  EXPECT_FALSE(assets_->catalogue().find("Road/skyline")) << "a check changes nothing";

  auto update = assets_->updateCatalogues();
  finish(update);
  ASSERT_TRUE(update.succeeded()) << update.error();
  ASSERT_EQ(update.result()->size(), 1u);
  const CatalogueUpdate& done = update.result()->front();
  EXPECT_EQ(done.version, "2");
  EXPECT_NE(std::find(done.keys.begin(), done.keys.end(), "Road/skyline"), done.keys.end());
  EXPECT_EQ(assets_->catalogue().version(), "2");

  const AssetHandle roads = assets_->loadAssets("Road");
  finish(roads);
  // Coast, canyon and the added skyline: label lookups use the new entries after the swap.
  EXPECT_EQ(roads.assets().size(), 3u);
}

TEST_F(AssetsByAddressTest, UpdateWithoutACheckFetchesAndSwapsOnlyWhenNewer) {
  asset_test::write(served_ / "catalog.json", makeCatalogue("1").dump());
  // No check came before, so the update has to fetch the catalogue itself. Version 1 is already in
  // use, so it succeeds and lists no changes.
  auto none = assets_->updateCatalogues();
  finish(none);
  ASSERT_TRUE(none.succeeded());
  EXPECT_TRUE(none.result()->empty());

  asset_test::write(served_ / "catalog.json", "{ broken");
  log::Capture quiet(log::Level::Warn);
  auto broken = assets_->updateCatalogues();
  finish(broken);
  EXPECT_TRUE(broken.failed());
  // A catalogue that cannot be parsed must leave the old one whole, both its version and its
  // entries.
  EXPECT_EQ(assets_->catalogue().version(), "1");
  EXPECT_TRUE(assets_->catalogue().find("Road/coast"));
}

TEST_F(AssetsByAddressTest, SceneByAddressLoadsTheWorldScene) {
  // The catalogue entry Scenes/Hall has a type and no file. What loads is the world scene
  // registered as "Hall", the last part of the address.
  world.registerScene("Hall", [](World& w, Scene&) { w.createObject("hall root"); });
  auto handle = assets_->loadScene("Scenes/Hall");
  EXPECT_EQ(handle.status(), LoadStatus::Running);
  finish(handle);
  ASSERT_TRUE(handle.succeeded()) << handle.error();
  EXPECT_EQ(world.activeSceneName(), "Hall");
  EXPECT_TRUE(world.findObject("hall root"));

  log::Capture quiet(log::Level::Warn);
  // Two different failures: an address that exists but is not a scene, and one the catalogue does
  // not have. Waiting on the second covers both.
  auto notScene = assets_->loadScene("Road/coast");
  auto unknown = assets_->loadScene("Scenes/Nowhere");
  finish(unknown);
  EXPECT_TRUE(notScene.failed());
  EXPECT_TRUE(unknown.failed());
}

TEST(AssetsByAddressOptionsTest, SettingsLayOverTheDefaults) {
  Settings settings{{{"assets",
                      {{"catalogueUrl", "http://127.0.0.1:9/c.json"},
                       {"cacheDir", "/tmp/c"},
                       {"baseUrls", {{"songs", "http://127.0.0.1:9"}, {"bad", 3}}}}}}};
  log::Capture capture(log::Level::Warn);
  AssetsByAddress::Options defaults;
  defaults.localRoot = "root";
  const auto options = AssetsByAddress::optionsFromSettings(settings, defaults);
  // The settings do not mention localRoot, so the default stays, while the keys they do give
  // replace theirs.
  EXPECT_EQ(options.localRoot, "root");
  EXPECT_EQ(options.catalogueUrl, "http://127.0.0.1:9/c.json");
  EXPECT_EQ(options.cacheDir, "/tmp/c");
  EXPECT_EQ(options.baseUrls.at("songs"), "http://127.0.0.1:9");
  // A base URL that is not a string is left out with a warning naming its full settings path, and
  // the valid one beside it is kept.
  EXPECT_FALSE(options.baseUrls.contains("bad"));
  EXPECT_TRUE(capture.contains("assets.baseUrls.bad"));
}

}  // namespace
}  // namespace engine
