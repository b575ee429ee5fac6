/*
 * Runs MyAAManager over the fixture's loader and content server: requests that share one cached
 * load per key, batch downloads that wait for a catalogue check, and the reports a download leaves
 * in the log and at the host. A test installs a catalogue first, since the manager's requests go
 * through that loader, then makes its requests and pumps frames until a callback, a flag or a log
 * line shows the outcome. The loader's reference counts and the server's request count show
 * whether work was shared or repeated. A derived fixture adds the SDK and a scripted host, so that
 * the analytics events can be read back.
 */
#include "core/assets/MyAAManager.h"

#include "AssetWorldFixture.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/host/HostService.h"
#include "engine/host/ScriptedHost.h"
#include "engine/scene/World.h"
#include "platform/DiVudAdedure.h"
#include "platform/QuenorSdk.h"

#include <gtest/gtest.h>

namespace core_testing {
namespace {

using Json = nlohmann::json;
using Vantor::AssetReference;
using Vantor::MyAAManager;

constexpr const char* kCar3 = "Assets/_A/Car/car_3.prefab";
constexpr const char* kCar4 = "Assets/_A/Car/car_4.prefab";
constexpr const char* kCar7 = "Assets/_A/Car/car_7.prefab";  // its file is missing

// Requesters of a failed load are called with null, and "(null)" makes that visible in the
// expected lists.
std::string nameOf(const std::shared_ptr<const Json>& json) { return json ? json->value("name", "") : "(null)"; }

class MyAAManagerTest : public AssetWorldFixture {
 protected:
  MyAAManager& aa() { return *MyAAManager::Instance(); }
  // Captures from Info up, because many tests wait for or check progress lines and not just
  // errors. As a fixture member it is in place before the test body calls install().
  engine::log::Capture log_{engine::log::Level::Info};
};

TEST_F(MyAAManagerTest, OneLoadPerKeyLastRequesterFirstThenAtOnce) {
  install(catalogue());
  std::vector<std::string> calls;
  std::shared_ptr<const Json> first, second;
  aa().RequestAA<Json>(kCar3, [&](auto json) {
    calls.push_back("first");
    first = json;
  });
  aa().RequestAA<Json>(kCar3, [&](auto json) {
    calls.push_back("second");
    second = json;
  });
  EXPECT_TRUE(calls.empty());
  ASSERT_TRUE(framesUntil([&] { return calls.size() == 2; }));
  // Waiters on one key are answered in reverse order of their requests, so code that depends on
  // request order must not rely on these callbacks.
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(nameOf(first), "car_3");
  EXPECT_EQ(first, second) << "the same asset object";
  EXPECT_EQ(loader().refCount(kCar3), 1) << "one load";

  bool atOnce = false;
  // The callback runs inside the call when the key is loaded, so a caller must have its own state
  // ready before it makes the request.
  aa().RequestAA<Json>(kCar3, [&](auto json) { atOnce = json == first; });
  EXPECT_TRUE(atOnce) << "a loaded key answers before returning";
  EXPECT_EQ(loader().refCount(kCar3), 1);

  // One Release drops the asset after three requests: the manager holds one reference per key and
  // doesn't count requesters.
  aa().Release(kCar3);
  EXPECT_FALSE(aa().IsCached(kCar3));
  EXPECT_EQ(loader().refCount(kCar3), 0);
}

TEST_F(MyAAManagerTest, AFailedLoadTellsItsWaitersAndForgetsTheKey) {
  install(catalogue());
  std::vector<std::string> calls;
  aa().RequestAA<Json>(kCar7, [&](auto json) { calls.push_back("first:" + nameOf(json)); });
  aa().RequestAA<Json>(kCar7, [&](auto json) { calls.push_back("second:" + nameOf(json)); });
  ASSERT_TRUE(framesUntil([&] { return calls.size() == 2; }));
  // Both waiters hear of the failure, again the last one first. The key is then forgotten, which
  // is what lets a later request try the load again.
  EXPECT_EQ(calls, (std::vector<std::string>{"second:(null)", "first:(null)"}));
  EXPECT_TRUE(log_.contains(std::string(kCar7) + "加载出错？？"));
  EXPECT_FALSE(aa().IsCached(kCar7));

  // The model arrives (say, with a content update): the next request loads it.
  write(local_ / "Car/car_7.json", R"({"name": "car_7"})");
  std::string later;
  aa().RequestAA<Json>(kCar7, [&](auto json) { later = nameOf(json); });
  ASSERT_TRUE(framesUntil([&] { return !later.empty(); }));
  EXPECT_EQ(later, "car_7");
}

TEST_F(MyAAManagerTest, ListFormsPairCallbacksByPositionAndGatherInKeyOrder) {
  install(catalogue());
  std::vector<std::string> calls;
  auto note = [&](std::string tag) { return [&calls, tag](auto json) { calls.push_back(tag + nameOf(json)); }; };
  aa().RequestAA<Json>(std::vector<std::string>{kCar3, kCar4}, {note("a:")});  // lengths differ: nothing
  aa().RequestAA<Json>(std::vector<std::string>{}, std::vector<MyAAManager::OnAsset<Json>>{});
  // A list of two keys with one callback is refused as a whole, so not even the key that has a
  // partner starts to load.
  EXPECT_FALSE(aa().IsCached(kCar3));
  aa().RequestAA<Json>(std::vector<std::string>{kCar4, kCar3}, {note("a:"), note("b:")});
  ASSERT_TRUE(framesUntil([&] { return calls.size() == 2; }));
  // Sorted because only the pairing matters here: "a:" belongs to the first key, car_4, and "b:"
  // to the second, car_3, whichever finishes first.
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"a:car_4", "b:car_3"}));

  std::vector<std::string> gathered;
  int lists = 0;
  const std::vector<AssetReference> refs = {{kCar4}, {kCar7}, {kCar3}};
  // This form answers once, after every load has ended. A failed key keeps its place as null, so
  // index 1 of the result still belongs to car_7.
  aa().RequestAA<Json>(refs, [&](const std::vector<std::shared_ptr<const Json>>& all) {
    ++lists;
    for (const auto& json : all) gathered.push_back(nameOf(json));
  });
  ASSERT_TRUE(framesUntil([&] { return lists == 1; }));
  EXPECT_EQ(gathered, (std::vector<std::string>{"car_4", "(null)", "car_3"}));
  // Extra frames would show a second call of the list callback.
  frame(3);
  EXPECT_EQ(lists, 1);
  // car_3 was loaded by key and again by reference, which gives one count from each cache. Both
  // forms of Release are therefore needed to bring it to 0.
  EXPECT_EQ(loader().refCount(kCar3), 2) << "the reference cache is a cache of its own";
  // The list includes car_7, whose load failed and left nothing to release; the other two must
  // still be let go.
  aa().Release(refs);
  aa().Release(std::vector<std::string>{kCar3, kCar4});
  EXPECT_EQ(loader().refCount(kCar3), 0);
  EXPECT_EQ(loader().refCount(kCar4), 0);
}

TEST_F(MyAAManagerTest, InitForgetsTheCacheButLoadsInFlightStillAnswer) {
  install(catalogue());
  std::string inFlight;
  aa().RequestAA<Json>(kCar4, [&](auto json) { inFlight = nameOf(json); });
  aa().Init();
  EXPECT_FALSE(aa().IsCached(kCar4));
  ASSERT_TRUE(framesUntil([&] { return !inFlight.empty(); }));
  EXPECT_EQ(inFlight, "car_4");
  // The late answer reaches its requester but doesn't put the key back into the cache that Init
  // has cleared.
  EXPECT_FALSE(aa().IsCached(kCar4));
}

TEST_F(MyAAManagerTest, ABatchAlreadyOnTheDeviceIsFinishedWithoutADownload) {
  install(catalogue());  // no remote catalogue: the check succeeds with nothing to update
  aa().Init();           // batch 0 of the built-in document: car models that are all local
  EXPECT_FALSE(aa().IsBeginDownload("下载aa")) << "recorded once the catalogue check is through";
  ASSERT_TRUE(framesUntil([&] { return aa().IsDownloadFinish("下载aa"); }));
  EXPECT_TRUE(aa().isUpdateCatalog);
  // The lines say that the catalogue needs no update, that the download request was put aside for
  // the catalogue check, and that the batch is already local. The line for the start of a download
  // must be absent.
  EXPECT_TRUE(log_.contains("目录无需更新"));
  EXPECT_TRUE(log_.contains("下载请求先搁置，进行目录更新"));
  EXPECT_TRUE(log_.contains("批次【下载aa】已经在本地无需下载"));
  EXPECT_FALSE(log_.contains("开始下载批次"));
  EXPECT_EQ(served(), 0u);
  // A name that was never requested answers false to both questions, so false from
  // IsDownloadFinish alone doesn't mean that a download is under way.
  EXPECT_FALSE(aa().IsBeginDownload("other"));
  EXPECT_FALSE(aa().IsDownloadFinish("other"));
}

TEST_F(MyAAManagerTest, ARemoteBatchDownloadsOnceReportingItsSizeAndTime) {
  install(catalogue());
  aa().UpdateCatalog({});
  // With the catalogue check out of the way, a download request is recorded within the call, which
  // the IsBeginDownload check below depends on.
  ASSERT_TRUE(framesUntil([&] { return aa().isUpdateCatalog; }));

  std::vector<std::int64_t> sizes;
  int finished = 0;
  const std::vector<std::string> batch = {"Assets/_A/Car/car_8.prefab", "Assets/_A/Car/car_9.prefab"};
  aa().RequestDownLoad("cars", batch, [&](std::int64_t size) { sizes.push_back(size); }, [&] { ++finished; });
  // A second request under a name already begun is dropped together with its callbacks: one size
  // and one finish are expected, not two.
  aa().RequestDownLoad("cars", batch, [&](std::int64_t size) { sizes.push_back(size); }, [&] { ++finished; });
  EXPECT_TRUE(aa().IsBeginDownload("cars"));
  EXPECT_FALSE(aa().IsDownloadFinish("cars"));
  ASSERT_TRUE(framesUntil([&] { return aa().IsDownloadFinish("cars"); }));
  EXPECT_EQ(finished, 1);
  // car_5.json is 1,572,864 spaces plus 17 characters of JSON, and car_6.json is another 17, so
  // the callback gets 1,572,898 bytes. The log and the event give whole megabytes, cut and not
  // rounded: 1.5 becomes 1.
  const auto expectedSize = static_cast<std::int64_t>(engine::files::size(served_ / "pack/car_5.json").value() + 17);
  EXPECT_EQ(sizes, (std::vector<std::int64_t>{expectedSize}));
  EXPECT_EQ(served(), 2u);
  // The scene fields are blank because this test loads no scene.
  EXPECT_TRUE(log_.contains("开始下载批次【cars】，共计大小：[1 MB]\r\n上报事件：\r\nname：cars\r\nstart_scene：\r\nsize：1"));
  EXPECT_TRUE(log_.contains("批次cars下载完成，共用时["));
  EXPECT_TRUE(log_.contains("\r\nname：carsend_scene：\r\nsize：1,time："));

  // The files are cached now: a later Init finds nothing to fetch.
  aa().Init();
  // Init has forgotten the name "cars", so the request is taken up again. It finds both files on
  // the device and finishes, with the server's count still at 2.
  aa().RequestDownLoad("cars", batch, {}, [&] { ++finished; });
  ASSERT_TRUE(framesUntil([&] { return aa().IsDownloadFinish("cars"); }));
  EXPECT_EQ(served(), 2u);
  EXPECT_TRUE(log_.contains("批次【cars】已经在本地无需下载"));
}

TEST_F(MyAAManagerTest, AFailedBatchStaysUnfinishedUntilTheNextInit) {
  install(catalogue());
  // Removed after install(), so the catalogue still lists the file and the failure comes from the
  // download itself.
  std::filesystem::remove(served_ / "pack/car_6.json");
  aa().RequestDownLoad("cars", {"Assets/_A/Car/car_9.prefab"}, {}, {});
  ASSERT_TRUE(framesUntil([&] { return log_.contains("批次下载出错："); }));
  frame(3);
  // The batch stays begun but not finished, and a name in that state is not started again by a
  // further request.
  EXPECT_TRUE(aa().IsBeginDownload("cars"));
  EXPECT_FALSE(aa().IsDownloadFinish("cars"));
}

TEST_F(MyAAManagerTest, CatalogueUpdatesAreAppliedAndTheirKeysKept) {
  // The served catalogue differs from the installed one in its version, "2" against "1", and that
  // is enough for the check to find an update.
  write(served_ / "catalog.json", catalogue("2").dump());
  install(catalogue("1"), baseUrl() + "/catalog.json");
  int done = 0;
  aa().UpdateCatalog([&] { ++done; });
  ASSERT_TRUE(framesUntil([&] { return done == 1; }));
  EXPECT_TRUE(aa().isUpdateCatalog);
  EXPECT_TRUE(log_.contains("开始下载目录"));
  EXPECT_TRUE(log_.contains("目录下载： " + baseUrl() + "/catalog.json"));
  EXPECT_EQ(loader().catalogue().version(), "2");
  // The keys of an update include labels as well as addresses, so one of each is looked for.
  const auto& keys = aa().UpdateKeys();
  EXPECT_NE(std::find(keys.begin(), keys.end(), "Road"), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), std::string(kCar3)), keys.end());
}

TEST_F(MyAAManagerTest, AFailedCatalogueCheckContinuesNothing) {
  install(catalogue(), baseUrl() + "/no-such-catalog.json");
  int done = 0;
  aa().UpdateCatalog([&] { ++done; });
  aa().RequestDownLoad("cars", {"Assets/_A/Car/car_8.prefab"}, {}, {});
  // UpdateCatalog and RequestDownLoad each make a check of their own, so the failure is logged
  // twice. Waiting for both keeps the checks below from passing too early.
  ASSERT_TRUE(framesUntil([&] { return log_.count("目录检查状态： failed") == 2; }));
  frame(3);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(aa().isUpdateCatalog);
  // A batch is recorded only after a good check, so its name isn't used up by this failure.
  EXPECT_FALSE(aa().IsBeginDownload("cars")) << "the download waits for a good check";
  EXPECT_EQ(served(), 2u) << "only the two checks";
}

// The batch download's analytics as they reach the host, over the started SDK (Google Play
// channel, scripted host).
class MyAAManagerAnalyticsTest : public MyAAManagerTest {
 protected:
  // The order matters: the SDK's class state is cleared, the channel is set and the host service
  // is added before Instance() is first asked for, so the SDK starts with this channel and this
  // host.
  MyAAManagerAnalyticsTest() {
    Quenor::QuenorSdk::ResetClassState();
    world().settings().merge({{"sdk", {{"channel", "ZorGoogle"}}}});
    // The World owns the host; host_ is a plain pointer that is good only while the World keeps
    // the service.
    host_ = world().addService<engine::HostService>(std::make_unique<engine::ScriptedHost>(world()))
                .as<engine::ScriptedHost>();
    EXPECT_NE(Quenor::QuenorSdk::Instance(), nullptr);
    frame();
    // Drops the calls made while the SDK started, so the tests see only what comes after.
    host_->clearCalls();
    install(catalogue());
    world().registerScene("LoadHall", [](engine::World&, engine::Scene&) {});
    // Gives the events a scene to name: LoadHall is shown as "加载大厅".
    world().loadScene("LoadHall");
    frame();
  }
  ~MyAAManagerAnalyticsTest() override {
    // Called here, ahead of the base destructor's own quit(), so that it comes before the SDK's
    // class state is reset.
    quit();
    Quenor::QuenorSdk::ResetClassState();
  }

  std::vector<Json> downloadEvents() const {
    std::vector<Json> events;
    for (const auto& call : host_->callsOf("track")) {
      // Parsed without exceptions: a text that is not JSON gives a discarded value, which
      // is_object() then filters out. Events stay in call order, so the start of a download comes
      // before its end.
      Json event = Json::parse(engine::hostArgText(call.args.at(0)), nullptr, false);
      if (event.is_object() && event.value("eventName", "") == "aa_download") events.push_back(event["data"]);
    }
    return events;
  }

  engine::ScriptedHost* host_ = nullptr;
};

TEST_F(MyAAManagerAnalyticsTest, ADownloadReportsItsStartAndEndInThePormelScheme) {
  aa().RequestDownLoad("cars", {"Assets/_A/Car/car_8.prefab", "Assets/_A/Car/car_9.prefab"}, {}, {});
  ASSERT_TRUE(framesUntil([&] { return aa().IsDownloadFinish("cars"); }));
  const std::vector<Json> events = downloadEvents();
  ASSERT_EQ(events.size(), 2u);
  // Compared as a whole object, so an additional field would fail too. The end event is checked
  // field by field because its time differs from run to run.
  EXPECT_EQ(events[0], (Json{{"name", "cars"}, {"start_scene", "加载大厅"}, {"size", 1}}));
  EXPECT_EQ(events[1]["name"], "cars");
  EXPECT_EQ(events[1]["end_scene"], "加载大厅");
  EXPECT_EQ(events[1]["size"], 1);
  ASSERT_TRUE(events[1]["time"].is_number());
  const double time = events[1]["time"].get<double>();
  EXPECT_GT(time, 0.0);
  // Rounding to thousandths must change nothing: 0.123 passes, while 0.1234 would come back as
  // 0.123 and fail.
  EXPECT_DOUBLE_EQ(std::round(time * 1000.0) / 1000.0, time) << "three decimals";

  // Already on the device: finished without analytics.
  aa().RequestDownLoad("again", {"Assets/_A/Car/car_8.prefab"}, {}, {});
  ASSERT_TRUE(framesUntil([&] { return aa().IsDownloadFinish("again"); }));
  EXPECT_EQ(downloadEvents().size(), 2u);
}

TEST_F(MyAAManagerAnalyticsTest, TheShushuSchemeSendsNoDownloadEvents) {
  // Set before the request, so that the start event falls under this scheme as well as the end
  // event.
  Vantor::DiVudAdedure::Instance()->dotType = Vantor::DotType::shushu;
  aa().RequestDownLoad("cars", {"Assets/_A/Car/car_9.prefab"}, {}, {});
  ASSERT_TRUE(framesUntil([&] { return aa().IsDownloadFinish("cars"); }));
  EXPECT_TRUE(downloadEvents().empty());
  EXPECT_TRUE(log_.contains("开始下载批次【cars】")) << "the log lines are written in either scheme";
}

TEST_F(MyAAManagerTest, SceneDisplayNamesForAnalytics) {
  install(catalogue());
  // A scene without a display name, here EngineDemo, gives an empty string and not its own name.
  const std::pair<const char*, const char*> names[] = {
      {"Gameroot", "根场景"}, {"LoadHall", "加载大厅"}, {"Game", "游戏"},        {"LoadGame", "加载游戏"},
      {"Hall", "大厅"},       {"GameResult", "结算页"}, {"EngineDemo", ""},
  };
  for (const auto& [scene, shown] : names) {
    world().registerScene(scene, [](engine::World&, engine::Scene&) {});
    world().loadScene(scene);
    // The loaded scene becomes the current one with the next frame, so the name is asked for after
    // it.
    frame();
    EXPECT_EQ(aa().GetCurrentUploadSceneOrViewName(), shown) << scene;
  }
}

TEST_F(MyAAManagerTest, ScenesByAddressCallBackOnceLoaded) {
  Json json = catalogue();
  // A scene entry has no file: it links the address to the name under which the scene is
  // registered in the World, so "Scenes/Hall" leads to "Hall".
  json["entries"].push_back({{"address", "Scenes/Hall"}, {"type", "scene"}, {"scene", "Hall"}});
  install(json);
  world().registerScene("Hall", [](engine::World&, engine::Scene&) {});
  bool loaded = false;
  // The callback looks at the active scene itself. If it ran before the switch, loaded would stay
  // false and the wait would run out.
  aa().RequestAAScene("Scenes/Hall", true, [&] { loaded = world().activeSceneName() == "Hall"; });
  ASSERT_TRUE(framesUntil([&] { return loaded; }));
}

}  // namespace
}  // namespace core_testing
