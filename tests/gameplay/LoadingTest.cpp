// The "LoadGame" controller on the fixed 1/60 s clock, with scripted content: arrivals in any
// order, the time-out and what its analytics name, the panel and its retry, the offline rule,
// and the level's end on the road.
#include "tests/platform/QuenorSdkFixture.h"

#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/PlayerCenter.h"
#include "engine/host/HostBridge.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/Loading.h"
#include "scenes/loadgame/LoadGameSceneBuilder.h"
#include "tests/gameplay/GameplayFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using gameplay_testing::straightRoad;

// Hands out what the test says, when it says.
class FakeContent final : public LoadingContent {
 public:
  // Shared between the test and the FakeContent that Loading owns, so the test can still fire
  // callbacks and read counters after handing the loader over.
  struct State {
    // Holds the callback of the latest request only. A retry's request overwrites it, so a test
    // that wants to deliver a stale answer has to copy it first.
    std::function<void(const engine::AudioClipPtr&)> clip;
    std::function<void(const std::string&)> json;
    int clipRequests = 0;
    int jsonRequests = 0;
    int coverRequests = 0;
    int cancels = 0;
    bool local = true;
    bool online = true;
  };
  explicit FakeContent(std::shared_ptr<State> state) : s_(std::move(state)) {}

  void LoadCover(const MusicItem&, std::function<void(const TexturePtr&)>) override { ++s_->coverRequests; }
  // The failure callback is dropped, so a request the test never answers can end only in the
  // time-out.
  void LoadClip(const MusicItem&, std::function<void(const engine::AudioClipPtr&)> done,
                std::function<void()>) override {
    ++s_->clipRequests;
    s_->clip = std::move(done);
  }
  void LoadJson(const MusicItem&, std::function<void(const std::string&)> done, std::function<void()>) override {
    ++s_->jsonRequests;
    s_->json = std::move(done);
  }
  // Cancelling is only counted. The stored callbacks stay callable, which lets a test deliver a
  // download after it was given up.
  void CancelLoads(const MusicItem&) override { ++s_->cancels; }
  [[nodiscard]] bool HasLocalCopies(const MusicItem&) const override { return s_->local; }
  [[nodiscard]] bool InternetReachable() const override { return s_->online; }

 private:
  std::shared_ptr<State> s_;
};

// A light note every `stepMs` from 1 s up to `lastMs`.
std::string chart(int lastMs, int stepMs = 500) {
  // Both ends are included: chart(20000) gives (20000 - 1000) / 500 + 1 = 39 notes. A `lastMs`
  // below 1000 gives "[]".
  std::string text = "[";
  for (int t = 1000; t <= lastMs; t += stepMs) {
    if (t > 1000) text += ",";
    text += R"({"time":)" + std::to_string(t) + R"(,"pressKey":"light"})";
  }
  return text + "]";
}

class LoadingTest : public platform_testing::SdkFixture {
 protected:
  // The defaults are an ordinary later launch with the third song of the list. SetUp has already
  // opened the scene with them, so a test that needs other values goes through reopen.
  struct Launch {
    bool newPlayer = false;
    int launches = 2;
    int today = 0;
    std::string exLevel;
    std::string songId = "US003";
  };

  void SetUp() override { open({}); }

  // The managers as LoadHall leaves them, then "LoadGame" with scripted content.
  void open(const Launch& launch) {
    start();
    ConfigCenter& config = *ConfigCenter::Instance();
    config.IsNewPlayer(launch.newPlayer);
    // With a single road in the list the random source has nothing to vary, so tests can expect
    // the name "straight".
    config.splineComputerList = {std::make_shared<const engine::RoadSpline>(
        engine::RoadSpline{"straight", straightRoad(5000)})};
    MusicCenter& music = *MusicCenter::Instance();
    auto song = std::make_shared<MusicItem>();
    song->musicId = launch.songId;
    song->musicName = "Night Drive";
    song->ex_level = launch.exLevel;
    music.musicItem = song;
    music.SongIDs = {"US001", "US002", "US003", "US004", "US005", "US006"};
    // In milliseconds. This is the cut the new-player test expects: chart notes after 30000 get no
    // position.
    music.newMusicLen = 30000;
    PlayerCenter& player = *PlayerCenter::Instance();
    player.game_start_num = launch.launches;
    player.todayPlayNum = launch.today;

    world().registerScene("LoadGame", [](engine::World& w, engine::Scene&) { scenes::buildLoadGame(w); });
    // An empty scene is enough. Entry is seen by its name, and what loading left in the managers
    // stays there to be checked.
    world().registerScene("Game", [](engine::World&, engine::Scene&) {});
    world().loadScene("LoadGame");
    frame();  // the scene is built at the end of this frame
    loading = Loading::Instance();
    ASSERT_NE(loading, nullptr);
    // The fake must be in place before the next frame, because the controller sends its first
    // requests when it starts.
    loading->UseContent(std::make_unique<FakeContent>(content));
    loading->UseRandom(std::make_unique<SeededRandom>(7));
    // Cleared between the build and the start, so that `sent` counts only what the controller
    // itself reports.
    host().clearCalls();
    frame();  // the controller starts
    // Zero for elapsed() and runUntil(). It is taken after the starting frame, so the ten-second
    // limit is measured from here to within a frame or so.
    startedAt = world().time().time();
  }
  // The fresh State brings the counters back to zero and forgets the callbacks of the previous
  // scene. It has to be made before open, which passes it to the new FakeContent.
  void reopen(const Launch& launch) {
    restart();
    content = std::make_shared<FakeContent::State>();
    open(launch);
  }

  // Delivers a silent mono clip of the given length: 25 s at 8000 Hz is 200000 samples. The ASSERT
  // lines leave only this helper, not the test that called it.
  void arriveClip(double seconds) {
    ASSERT_TRUE(content->clip);
    constexpr int kRate = 8000;
    auto clip = engine::AudioClip::create("clip", kRate, 1, std::vector<float>(static_cast<size_t>(seconds * kRate)));
    ASSERT_TRUE(clip);
    content->clip(clip);
  }
  // The text goes through as it is, so a test can also deliver a chart that does not parse.
  void arriveJson(const std::string& text) {
    ASSERT_TRUE(content->json);
    content->json(text);
  }
  bool inGame() { return world().activeSceneName() == "Game"; }
  bool panelOpen() { return loading && loading->NetERR && loading->NetERR->activeSelf(); }
  // The 1e-9 keeps rounding in the summed frame times from costing one frame too many. A moment
  // that has already passed runs no frame.
  void runUntil(double sinceStart) {
    while (world().time().time() - startedAt < sinceStart - 1e-9) frame();
  }
  double elapsed() { return world().time().time() - startedAt; }

  // The analytics calls that carry `text`.
  std::vector<std::string> sent(const std::string& text) {
    // Matches any part of the described call, so a short word needs its quotes in the search text:
    // "\"end\"" finds the whole value, while a bare end would match inside longer words.
    std::vector<std::string> found;
    for (const engine::HostCall& call : host().calls()) {
      const std::string described = call.describe();
      if (described.find(text) != std::string::npos) found.push_back(described);
    }
    return found;
  }

  std::shared_ptr<FakeContent::State> content = std::make_shared<FakeContent::State>();
  // Set by open and not cleared when the scene goes, so read it only while "LoadGame" is still
  // active. After the entry the tests look at the managers instead.
  Loading* loading = nullptr;
  double startedAt = 0;
};

// Runs the whole path three times: the requests go out, the bar creeps, both downloads arrive, the
// generator lays out the level, the bar fills and "Game" opens. Only the order of arrival differs.
TEST_F(LoadingTest, ArrivalsInEitherOrderLayOutTheLevelAndEnterGameOnceTheBarIsFull) {
  enum class Order { ClipFirst, ChartFirst, SameFrame };
  for (const Order order : {Order::ClipFirst, Order::ChartFirst, Order::SameFrame}) {
    SCOPED_TRACE(static_cast<int>(order));
    // SetUp has already opened the scene for the first order.
    if (order != Order::ClipFirst) reopen({});
    EXPECT_EQ(sent("进入关卡加载").size(), 1u);
    EXPECT_EQ(sent("首帧").size(), 1u);
    EXPECT_EQ(content->clipRequests, 1);
    EXPECT_EQ(content->jsonRequests, 1);
    EXPECT_EQ(content->coverRequests, 1);
    runUntil(1.0);
    ASSERT_TRUE(loading->slider && loading->loadValue);
    EXPECT_GT(loading->slider->value(), 0.1f);
    // An even creep would stand at 0.7 / 5 = 0.14 after one second, which lies between the two
    // bounds.
    EXPECT_LT(loading->slider->value(), 0.7f) << "creeping to 0.7 over 5 s";
    const std::string label = loading->loadValue->text();
    ASSERT_FALSE(label.empty());
    EXPECT_EQ(label.back(), '%');
    // std::stoi stops at the percent sign. The tolerance of 1 accepts a label that is rounded as
    // well as one that is cut.
    EXPECT_NEAR(std::stoi(label), loading->slider->value() * 100, 1.0) << label;

    engine::log::Capture log(engine::log::Level::Info);
    if (order == Order::ChartFirst) arriveJson(chart(20000));
    arriveClip(25);
    // A clip alone must wait: its flag stays set over a whole frame and nothing is laid out until
    // the chart comes.
    if (order == Order::ClipFirst) {
      frame();
      EXPECT_TRUE(loading->isLoadClipOk);
      EXPECT_FALSE(loading->isPosOk);
      arriveJson(chart(20000));
    }
    if (order == Order::SameFrame) arriveJson(chart(20000));
    // Taken before the frame that consumes the arrivals, so that frame counts in the entry time
    // checked below.
    const double arrived = elapsed();
    frame();
    EXPECT_FALSE(loading->isLoadClipOk || loading->isLoadJsonOk) << "consumed by the generator";
    // The arrival flags outlive the consumed ones. The time-out needs them to tell what is missing
    // after the generator has taken its input.
    EXPECT_TRUE(loading->clipArrived && loading->jsonArrived);
    EXPECT_TRUE(log.contains("laid out on road 'straight': "));
    MusicCenter& music = *MusicCenter::Instance();
    ASSERT_TRUE(music.RhythmList());
    // The chart has 39 notes. The lower bound leaves room for entries in the list that do not come
    // from the chart.
    EXPECT_GE(music.RhythmList()->size(), 39u);
    EXPECT_TRUE(music.RhythmList()->front().pos.has_value());
    EXPECT_EQ(music.stopIndex, 39) << "every chart note fits the song";
    // The 25 is the clip's length in seconds: 50 * 26.2 + 20 = 1330.
    EXPECT_FLOAT_EQ(music.Zlast, 50 * (0.2f + 25 + 1) + 20);

    while (!inGame() && elapsed() - arrived < 1.0) frame();
    ASSERT_TRUE(inGame());
    // About 0.333 s, give or take one and a half frames.
    EXPECT_NEAR(elapsed() - arrived, 0.3 + 2.0 / 60, 1.5 / 60) << "the 0.3 s fill, then the entry";
    const float lastNote = music.RhythmList()->back().time;
    // The same lead of 0.2 s and 1 s, here in milliseconds. A last note at 20000 gives 50 * 21.2 +
    // 120 = 1180.
    EXPECT_FLOAT_EQ(ConfigCenter::Instance()->level_end_len, 50 * (200 + 1000 + lastNote) / 1000 + 120);
    const auto done = sent("尾帧");
    ASSERT_EQ(done.size(), 1u);
    // The closing digits are left open on purpose: 1 s of waiting plus about 0.33 s gives 1.3 and
    // some more, and the search needs only the beginning.
    EXPECT_NE(done[0].find("\"loading_time\":1.3"), std::string::npos) << done[0];
    EXPECT_TRUE(sent("加载错误").empty());
    EXPECT_EQ(Loading::Instance(), nullptr) << "cleared with the scene";
  }
}

// The song lasts 60 s and the chart runs to 40 s, but the 30 s cut decides: Zlast is 50 * 31.2 +
// 20 = 1580 and the level ends 120 later, at 1700.
TEST_F(LoadingTest, ANewPlayersLevelEndsAtTheStarterCut) {
  Launch launch;
  launch.newPlayer = true;
  reopen(launch);
  arriveClip(60);
  arriveJson(chart(40000));
  while (!inGame() && elapsed() < 2) frame();
  ASSERT_TRUE(inGame());
  MusicCenter& music = *MusicCenter::Instance();
  EXPECT_FLOAT_EQ(music.Zlast, 50 * (0.2f + 1 + 30) + 20);
  EXPECT_FLOAT_EQ(ConfigCenter::Instance()->level_end_len, music.Zlast + 120);
  for (const Rhythm& note : *music.RhythmList()) {
    if (note.pressKey == "light") {
      // The cut itself is still inside: the note at 30000 has a position, the one at 30500 has
      // none.
      EXPECT_EQ(note.pos.has_value(), note.time <= 30000) << note.time;
    }
  }
}

// The time-out names what never arrived: the arrival flags are kept apart from the flags the
// generator consumes, so a chart that arrived but lays out nothing names nothing.
TEST_F(LoadingTest, TheTimeOutOpensThePanelAndNamesWhatDidNotArrive) {
  struct Case {
    const char* name;
    bool clip;
    // No value means the chart never arrives, which is not the same as "[]", a chart that arrives
    // empty.
    std::optional<std::string> json;
    std::string detail;
  };
  const std::vector<Case> cases = {
      {"nothing", false, std::nullopt, ":error_musicFail,error_JsonFail"},
      {"audio only", true, std::nullopt, ":error_JsonFail"},
      {"chart only", false, chart(5000), ":error_musicFail"},
      {"chart that does not parse", true, R"([{"time":"soon","pressKey":"light"}])", ":error_JsonFail"},
      {"empty chart", true, "[]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reopen({});
    // The arrivals come well after the start, so a timer that began again on arrival would miss
    // the 10 s checked below.
    runUntil(2);
    if (c.clip) arriveClip(25);
    if (c.json) arriveJson(*c.json);
    while (!panelOpen() && elapsed() < 11) frame();
    ASSERT_TRUE(panelOpen());
    EXPECT_NEAR(elapsed(), 10, 1.5 / 60);
    const auto failed = sent("加载错误");
    ASSERT_EQ(failed.size(), 1u);
    // The closing quote makes the detail exact. Without it the empty chart's case, whose detail is
    // empty, would accept a call that names a missing file.
    EXPECT_NE(failed[0].find("加载错误" + c.detail + "\""), std::string::npos) << failed[0];
    EXPECT_EQ(loading->loadTime, 0.0f);

    // The panel stays, the timer stands, nothing is sent again.
    runUntil(25);
    EXPECT_TRUE(panelOpen());
    EXPECT_FALSE(inGame());
    EXPECT_EQ(sent("加载错误").size(), 1u);
    // Less than one frame's worth after 15 more seconds, so the timer really stands still behind
    // the panel.
    EXPECT_LT(loading->loadTime, 1.0f / 60);
  }
}

TEST_F(LoadingTest, ATimeOutWhileTheBarFillsStopsTheEntryUntilARetry) {
  // The 0.3 s fill would end at about 10.15 s, so the 10 s limit falls in the middle of it.
  runUntil(9.85);
  arriveClip(25);
  arriveJson(chart(20000));
  frame();
  ASSERT_TRUE(loading->jsonArrived);
  while (!panelOpen() && elapsed() < 11) frame();
  ASSERT_TRUE(panelOpen());
  EXPECT_EQ(sent("加载错误").size(), 1u);
  EXPECT_EQ(sent("加载错误")[0].find("error_"), std::string::npos) << "both had arrived";
  // Long after the fill would have finished, so an entry that was merely delayed would show here.
  runUntil(13);
  EXPECT_FALSE(inGame());

  // Offline, the retry does nothing.
  content->online = false;
  loading->NetRetry->onClick.invoke();
  runUntil(14);
  EXPECT_TRUE(panelOpen());
  EXPECT_EQ(loading->retryCount, 0);
  EXPECT_EQ(content->clipRequests, 1);
  EXPECT_EQ(content->cancels, 0);

  content->online = true;
  loading->NetRetry->onClick.invoke();
  loading->NetRetry->onClick.invoke();  // a second tap while the panel shrinks counts once
  // The retry was tapped at 14 s. The checks at 14.1 and 14.3 lie on either side of the 0.2 s the
  // panel takes to shrink.
  runUntil(14.1);
  EXPECT_TRUE(panelOpen()) << "shrinking for 0.2 s";
  runUntil(14.3);
  EXPECT_FALSE(panelOpen());
  EXPECT_EQ(loading->retryCount, 1);
  EXPECT_EQ(content->cancels, 1) << "the first attempt's downloads are given up before new ones start";
  EXPECT_EQ(content->clipRequests, 2);
  EXPECT_EQ(content->jsonRequests, 2);
  EXPECT_EQ(content->coverRequests, 2);
  EXPECT_LT(loading->slider->value(), 0.05f) << "the bar starts over";

  arriveClip(25);
  arriveJson(chart(20000));
  const double arrived = elapsed();
  while (!inGame() && elapsed() - arrived < 1.0) frame();
  EXPECT_TRUE(inGame());
  EXPECT_EQ(sent("尾帧").size(), 1u);
}

TEST_F(LoadingTest, EachRetryGetsItsOwnTenSeconds) {
  while (!panelOpen() && elapsed() < 11) frame();
  ASSERT_TRUE(panelOpen());
  // Leaves the panel open for some thirty seconds, so a timer that kept running would open it
  // again right after the retry.
  runUntil(40);
  // Copies, because the retry's own requests replace the callbacks held in State.
  const auto staleClip = content->clip;
  const auto staleJson = content->json;
  loading->NetRetry->onClick.invoke();
  runUntil(40.5);
  EXPECT_FALSE(panelOpen()) << "the wait behind the panel does not count";

  // The first attempt's downloads landing now belong to no attempt.
  ASSERT_NE(content->clipRequests, 1);
  // A valid clip of one second, and below a chart that parses, so they can be turned down only for
  // their age.
  staleClip(engine::AudioClip::create("clip", 8000, 1, std::vector<float>(8000)));
  staleJson(chart(5000));
  frame();
  EXPECT_FALSE(loading->clipArrived || loading->jsonArrived);
  while (!panelOpen() && elapsed() < 52) frame();
  ASSERT_TRUE(panelOpen());
  // Tapped at 40 s, plus 0.2 s for the panel to shrink, plus a full 10 s: 50.2, within three
  // frames.
  EXPECT_NEAR(elapsed(), 40.2 + 10, 3.0 / 60);
  EXPECT_EQ(sent("加载错误").size(), 1u) << "the time-out is reported once per scene";
}

// Offline, a song starts only from local copies, and only on the first runs of the day.
TEST_F(LoadingTest, OfflineTheSongStartsOnlyFromLocalCopiesOnTheFirstRunsOfTheDay) {
  struct Case {
    int launches;
    int today;
    bool local;
    bool online;
    bool requested;
  };
  // Offline with local copies, the first launch may play at counts 0 and 1, the second at 0 only.
  // Without copies nothing starts offline, and online neither the counts nor the copies matter.
  const std::vector<Case> cases = {
      {1, 0, true, false, true},  {1, 1, true, false, true},  {1, 2, true, false, false},
      {2, 0, true, false, true},  {2, 1, true, false, false}, {1, 0, false, false, false},
      {2, 1, false, true, true},  {3, 5, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.launches << "/" << c.today << " local " << c.local << " online " << c.online);
    // Not done through reopen, because the controller asks for both answers when it starts and
    // they must be set before open.
    content = std::make_shared<FakeContent::State>();
    content->local = c.local;
    content->online = c.online;
    restart();
    Launch launch;
    launch.launches = c.launches;
    launch.today = c.today;
    open(launch);
    EXPECT_EQ(content->clipRequests, c.requested ? 1 : 0);
    EXPECT_EQ(content->jsonRequests, c.requested ? 1 : 0);
    EXPECT_EQ(sent("加载错误:无网络").size(), c.requested ? 0u : 1u);
    // 13 frames are about 0.22 s, far short of the time-out, so a panel that is open now comes
    // from the offline rule.
    frame(13);
    EXPECT_EQ(panelOpen(), !c.requested);
  }
}

TEST_F(LoadingTest, TheShushuSchemeSendsItsOwnNames) {
  // start() runs ahead of open so that the scheme can be set before the controller sends its first
  // event. open calls start() once more, and the scheme has to survive that.
  restart();
  content = std::make_shared<FakeContent::State>();
  start();
  Vantor::DiVudAdedure::Instance()->dotType = Vantor::DotType::shushu;
  open({});
  EXPECT_EQ(sent("\"fast\"").size(), 1u);
  EXPECT_TRUE(sent("首帧").empty());
  while (!panelOpen() && elapsed() < 11) frame();
  EXPECT_EQ(sent("loading_failed").size(), 1u);
  EXPECT_TRUE(sent("加载错误").empty());
  loading->NetRetry->onClick.invoke();
  // Past the 0.2 s shrink, so the new requests are out and the arrivals below answer the retry
  // rather than the first attempt.
  runUntil(10.5);
  arriveClip(25);
  arriveJson(chart(20000));
  runUntil(11.5);
  ASSERT_TRUE(inGame());
  EXPECT_EQ(sent("\"end\"").size(), 1u);
  EXPECT_TRUE(sent("尾帧").empty());
}

// The rule comes from the song's place in the list; the looks from its own difficulty.
TEST_F(LoadingTest, TheRuleFollowsTheSongsPlaceAndTheLooksItsDifficulty) {
  struct Case {
    std::string id;
    std::string exLevel;
    std::string rule;
    NanduEnum nandu;
    BlockStyle look2;
  };
  // The last row separates the two sources. MX404 is not in the list, so it gets rule0 and Easy,
  // yet its own "superhard" still gives the purple blocks.
  const std::vector<Case> cases = {
      {"US002", "superhard", "rule2", NanduEnum::Hard, BlockStyle::purple_Block},
      {"US001", "", "rule1", NanduEnum::Easy, BlockStyle::blue_Block},
      {"US006", "hard", "hard", NanduEnum::Hard, BlockStyle::purple_Block},
      {"MX404", "superhard", "rule0", NanduEnum::Easy, BlockStyle::purple_Block},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Launch launch;
    launch.exLevel = c.exLevel;
    launch.songId = c.id;
    reopen(launch);
    EXPECT_EQ(loading->setup().gameNandu.name, c.rule);
    EXPECT_EQ(loading->nownandu, c.nandu);
    EXPECT_EQ(ConfigCenter::Instance()->blockStyles2[0], c.look2);
    EXPECT_EQ(ConfigCenter::Instance()->spline_computer_level_use->name, "straight");
  }
}

TEST_F(LoadingTest, ALevelLongerThanItsRoadIsLoggedAndStillEntered) {
  // Swapped after open has chosen the road and before the arrivals lay the level out on it. With
  // this chart the level ends near 1180, far beyond a road of 500.
  ConfigCenter::Instance()->spline_computer_level_use =
      std::make_shared<const engine::RoadSpline>(engine::RoadSpline{"short", straightRoad(500)});
  engine::log::Capture log(engine::log::Level::Error);
  arriveClip(25);
  arriveJson(chart(20000));
  while (!inGame() && elapsed() < 2) frame();
  EXPECT_TRUE(inGame());
  EXPECT_TRUE(log.contains("beyond its road", "level"));
  EXPECT_GT(ConfigCenter::Instance()->level_end_len, 500.0f);
}

}  // namespace
