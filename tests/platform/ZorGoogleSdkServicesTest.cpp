// The Google Play channel's game services, queries and asset delivery against the scripted host.
#include "QuenorSdkFixture.h"

#include "platform/ZorGoogleSdk.h"

#include "core/util/FileTasks.h"

#include <fmt/format.h>

#include <future>
#include <thread>

namespace platform_testing {
namespace {

using namespace Quenor;

// One line per game-service answer: "<kind> <code>|<texts...>".
std::string Show(const LoginGooglePlayGameResult& r) {
  // The code is printed as its number, so the expected strings below carry the same figures the
  // host sends, such as 2001. Empty texts still leave their separators, as in "login
  // 2000|||refused".
  return fmt::format("login {}|{}|{}|{}", static_cast<int>(r.code), r.playerId, r.playerName, r.failMsg);
}
std::string Show(const LoadSnapshotResult& r) {
  return fmt::format("load {}|{}|{}", static_cast<int>(r.code), r.data, r.failMsg);
}
std::string Show(const SaveSnapshotResult& r) { return fmt::format("save {}|{}", static_cast<int>(r.code), r.failMsg); }
std::string Show(const CurrentPlayerLeaderboardScoreLoadResult& r) {
  // Rank and display score share one field joined by a colon, so a result with neither shows as
  // "|:|". Span and collection are printed by name, and a default result reads Daily and Public.
  return fmt::format("score {}|{}|{}|{}|{}:{}|{}", static_cast<int>(r.code), r.leaderboardId, EnumName(r.span),
                     EnumName(r.leaderboardCollection), r.info.rank, r.info.displayScore, r.failMsg);
}
std::string Show(const TopScoresLoadResult& r) {
  // Entries are run together as "holder:rawScore;" in list order, giving "a:9;b:7;" for two and
  // nothing between the bars for an empty list.
  std::string infos;
  for (const auto& info : r.infos) infos += info.scoreHolderDisplayName + ":" + info.rawScore + ";";
  return fmt::format("topScores {}|{}|{}|{}|{}|{}", static_cast<int>(r.code), r.leaderboardId, EnumName(r.span),
                     EnumName(r.leaderboardCollection), infos, r.failMsg);
}

class ZorGoogleSdkServicesTest : public SdkFixture {
 protected:
  void SetUp() override { start(); }
  // A cast to a reference throws std::bad_cast when the channel object is of another type, so a
  // wrong setup stops the test here instead of yielding a null pointer.
  ZorGoogleSdk& channel() { return dynamic_cast<ZorGoogleSdk&>(*QuenorSdk::Instance()->ChannelObject()); }

  // Asks for all five game services; every answer is noted in `answers_`.
  void requestAll() {
    // The order of these five calls matters: when the host fails, the callbacks run in this order,
    // and AFailingHostCallAnswersTheDefaultOrTheFailureCallback compares `answers_` as an ordered
    // list.
    channel().LoginGooglePlayGame([this](const auto& r) { answers_.push_back(Show(r)); });
    channel().LoadSnapshot([this](const auto& r) { answers_.push_back(Show(r)); });
    channel().SaveSnapshot("SAVE-DATA", [this](const auto& r) { answers_.push_back(Show(r)); });
    // Weekly and Friends travel to the host as 1 and 3, and AllTime and Public in the next call as
    // 2 and 0. RequestsCallTheHostWithTheirArguments pins those numbers, and the JSON answers use
    // the same ones.
    channel().LoadCurrentPlayerLeaderboardScore("lb", LeaderboardTimeSpan::Weekly, LeaderboardCollection::Friends,
                                                [this](const auto& r) { answers_.push_back(Show(r)); });
    channel().LoadTopScores("lb", LeaderboardTimeSpan::AllTime, LeaderboardCollection::Public, 10, true,
                            [this](const auto& r) { answers_.push_back(Show(r)); });
  }
  void answer(std::string_view type, std::string_view code, std::string_view data) {
    // All five services answer through this one message, and `type` alone tells them apart. The
    // frame that follows lets the SDK handle the message, so callers can check `answers_` straight
    // after.
    host().postMessage("OnSnapshotResult", nlohmann::json{{"type", type}, {"code", code}, {"data", data}}.dump());
    frame();
  }
  // The SDK's own lines (debug and channel warnings) that contain `text`.
  std::vector<std::string> sdkLinesWith(std::string_view text) const {
    std::vector<std::string> found;
    for (const auto& line : log_.lines()) {
      if (line.channel == "sdk" && line.message.find(text) != std::string::npos) found.push_back(line.message);
    }
    return found;
  }
  size_t debugLineCount(std::string_view line) const {
    // Kept in a local so that both iterators come from the same container. The comparison is on
    // the whole line, unlike the substring search in sdkLinesWith.
    const auto lines = debugLines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), std::string(line)));
  }
  std::string call(std::string_view method) {
    const auto calls = host().callsOf(method);
    // Only the latest call to the method is described. The placeholder avoids back() on an empty
    // list and makes a missing call show up as a readable mismatch.
    return calls.empty() ? "(not called)" : calls.back().describe();
  }

  // Filled in order of arrival and kept until a test clears it, since it belongs to the fixture
  // and not to the SDK.
  std::vector<std::string> answers_;
};

// Each case has all five requests waiting and sends one answer, so a count of one shows both that
// the right callback ran and that the other four did not.
TEST_F(ZorGoogleSdkServicesTest, EachGameServiceAnswerReachesItsCallbackOnce) {
  // Span 1 and collection 3 must come back as Weekly and Friends. The display score is text with a
  // comma in it, "1,200", and must pass through unchanged.
  const std::string score =
      R"({"leaderboardId":"lb","span":1,"leaderboardCollection":3,"info":{"rank":"4","displayScore":"1,200"},"failMsg":""})";
  const std::string top =
      R"({"leaderboardId":"lb","span":2,"leaderboardCollection":0,"infos":[{"scoreHolderDisplayName":"a","rawScore":"9"},{"scoreHolderDisplayName":"b","rawScore":"7"}]})";
  // An expected answer ending in "…" is that text followed by the reading error's message.
  struct Case {
    std::string type, code, data;
    std::string expected;  // the one answer heard; "" for none
  };
  // An unreadable code or data text turns into the service's own failure code: 2000 for login,
  // load and save, 1007 for score, 1008 for topScores. Spaces round a code are ignored: " 2001 "
  // gets as far as the complaint about its data. A number is accepted as player_id and read as the
  // text "7". 99999999999 is all digits but exceeds a 32-bit integer (at most 2147483647), so it
  // is refused like "pass". A successful save ignores its data, while a failed one carries it as
  // the failure message.
  const std::vector<Case> cases = {
      {"login", "2001", R"({"player_id":"p","player_name":"n"})", "login 2001|p|n|"},
      {"login", "2001", R"({"player_id":7})", "login 2001|7||"},
      {"login", "2000", "refused", "login 2000|||refused"},
      {"login", " 2001 ", "[1]", "login 2000|||data is not a JSON object"},
      {"login", "2001", "not json", "login 2000|||…"},
      {"login", "pass", "{}", "login 2000|||code \"pass\" is not a decimal integer"},
      {"load", "8000", "SAVED", "load 8000|SAVED|"},
      {"load", "1003", "no save", "load 1003||no save"},
      {"load", "", "SAVED", "load 2000||code \"\" is not a decimal integer"},
      {"save", "8001", "ignored", "save 8001|"},
      {"save", "1005", "disk full", "save 1005|disk full"},
      {"save", "99999999999", "", "save 2000|code \"99999999999\" is not a decimal integer"},
      {"score", "8004", score, "score 8004|lb|Weekly|Friends|4:1,200|"},
      {"score", "1007", "{}", "score 1007||Daily|Public|:|"},
      {"score", "8004", R"({"span":9})", "score 1007||Daily|Public|:|…"},  // not a known span
      {"score", "8004", R"({"info":{"rank":4}})", "score 1007||Daily|Public|:|…"},
      {"score", "8004", "", "score 1007||Daily|Public|:|…"},
      {"topScores", "8005", top, "topScores 8005|lb|AllTime|Public|a:9;b:7;|"},
      {"topScores", "8005", R"({"infos":{}})", "topScores 1008||Daily|Public||…"},
      {"active", "8003", "{}", ""},
      {"", "8000", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + c.code + " " + c.data);
    // A case leaves at least four requests waiting, so each one begins with a newly started SDK.
    // The log counts of exactly one further down also rely on a fresh log: three score cases, for
    // instance, write the same "score Exception: " prefix.
    restart();
    start();
    QuenorSdk::LOG_MODE = true;
    // Restarting the SDK does not touch this fixture member, so it is emptied by hand before the
    // new requests.
    answers_.clear();
    requestAll();
    answer(c.type, c.code, c.data);
    // A type the SDK does not know, including the empty one, is logged once and answers none of
    // the five requests. The checks after this block need an answer to look at, hence the
    // `continue`.
    if (c.expected.empty()) {
      EXPECT_TRUE(answers_.empty());
      EXPECT_EQ(linesWith("[ZorGoogleSdk] OnSnapshotResult 未知type").size(), 1u);
      continue;
    }
    // This has to be an ASSERT because answers_[0] is read next. A failure here ends the whole
    // test, so later cases are not run.
    ASSERT_EQ(answers_.size(), 1u);
    constexpr std::string_view kError = "…";
    if (c.expected.ends_with(kError)) {
      // size() counts bytes, not characters, so the whole multi-byte mark is cut off: "login
      // 2000|||…" leaves "login 2000|||". Only this head is fixed; the wording after it comes from
      // the reading error and is merely required to be non-empty.
      const std::string head = c.expected.substr(0, c.expected.size() - kError.size());
      EXPECT_TRUE(answers_[0].starts_with(head)) << answers_[0];
      EXPECT_GT(answers_[0].size(), head.size()) << "no error message";
      EXPECT_EQ(linesWith("[ZorGoogleSdk] OnSnapshotResult " + c.type + " Exception: ").size(), 1u);
    } else {
      EXPECT_EQ(answers_[0], c.expected);
    }
    // The same answer again finds nobody waiting.
    answer(c.type, c.code, c.data);
    EXPECT_EQ(answers_.size(), 1u);
    EXPECT_FALSE(linesWith("no request is waiting; dropped").empty());
  }
}

TEST_F(ZorGoogleSdkServicesTest, SavedGamesAndPlayerNamesStayOutOfTheLog) {
  QuenorSdk::LOG_MODE = true;
  requestAll();
  answer("login", "2001", R"({"player_id":"PLAYER-ID","player_name":"PLAYER-NAME"})");
  answer("load", "8000", "SAVED-GAME");
  // Without this check the two searches below could pass simply because neither answer had been
  // handled.
  EXPECT_EQ(answers_.size(), 2u);
  EXPECT_TRUE(sdkLinesWith("PLAYER-").empty());
  EXPECT_TRUE(sdkLinesWith("SAVED-GAME").empty());
  // The saved game is logged by length only: "SAVED-GAME" has 10 characters, hence "<10 bytes>".
  EXPECT_EQ(linesWith("OnSnapshotResult type:load ,code:8000 ,data:<10 bytes>").size(), 1u);
}

TEST_F(ZorGoogleSdkServicesTest, UnreadableAnswersAreDroppedAndTheRequestKeepsWaiting) {
  QuenorSdk::LOG_MODE = true;
  requestAll();
  host().postMalformed("OnSnapshotResult");
  // This is valid JSON but not an object, so it is refused just like the malformed message before
  // it, which makes two OnSnapshotResult errors in all.
  host().postMessage("OnSnapshotResult", "[]");
  host().postMalformed("OnPadResult");
  frame();
  EXPECT_TRUE(answers_.empty());
  EXPECT_EQ(linesWith("OnSnapshotResult error: ").size(), 2u);
  EXPECT_EQ(linesWith("OnPadResult error: ").size(), 1u);
  // The save request made before the bad messages is still there to take this answer, so an
  // unreadable message must not use up or clear waiting requests.
  answer("save", "8001", "");
  EXPECT_EQ(answers_, std::vector<std::string>{"save 8001|"});
}

TEST_F(ZorGoogleSdkServicesTest, RequestsCallTheHostWithTheirArguments) {
  QuenorSdk::LOG_MODE = true;
  requestAll();
  // The score is larger than 32 bits can hold (4294967295 at most), so narrowing it anywhere on
  // the way to the host would change the digits compared below.
  channel().SubmitScore("lb", 1234567890123);
  channel().ShowLeaderboard("lb");
  channel().ShowAchievements();
  channel().UnlockAchievement("ach");
  channel().IncrementAchievement("ach", 3);
  channel().OpenPush();
  channel().StartUpdateNewVersion();
  channel().ShowPrivacy();
  channel().OpenWifiSettings();
  channel().OpenPhoneSettings();
  channel().PhoneVibrate("heavy");
  // Pack names are normalised before the host sees them: "Music" gains the prefix and "pad_Music"
  // is only lowered, both ending as "pad_music". The log line for RemovePack shows the name as the
  // caller gave it.
  channel().RemovePack("Music");
  channel().CancelPack("pad_Music");
  // Left is the host method, right its described call. Some host names differ from the channel's
  // own, such as startUpdate for StartUpdateNewVersion and showPrivacyOptions for ShowPrivacy.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"loginGooglePlayGame", "activity.loginGooglePlayGame()"},
      {"loadSnapshot", "activity.loadSnapshot()"},
      {"saveSnapshot", "activity.saveSnapshot(SAVE-DATA)"},
      {"loadCurrentPlayerLeaderboardScore", "activity.loadCurrentPlayerLeaderboardScore(lb, 1, 3)"},
      {"loadTopScores", "activity.loadTopScores(lb, 2, 0, 10, true)"},
      {"submitScore", "activity.submitScore(lb, 1234567890123)"},
      {"showLeaderboard", "activity.showLeaderboard(lb)"},
      {"showAchievements", "activity.showAchievements()"},
      {"unlockAchievement", "activity.unlockAchievement(ach)"},
      {"incrementAchievement", "activity.incrementAchievement(ach, 3)"},
      {"openPush", "activity.openPush()"},
      {"startUpdate", "activity.startUpdate()"},
      {"showPrivacyOptions", "activity.showPrivacyOptions()"},
      {"openWifiSettings", "activity.openWifiSettings()"},
      {"openPhoneSettings", "activity.openPhoneSettings()"},
      {"phoneVibrate", "activity.phoneVibrate(heavy)"},
      {"removePack", "activity.removePack(pad_music)"},
      {"cancelPack", "activity.cancelPack(pad_music)"},
  };
  for (const auto& [method, described] : expected) EXPECT_EQ(call(method), described);
  for (const std::string_view line :
       {"[ZorGoogleSdk] loadCurrentPlayerLeaderboardScore leaderboardId=lb span=Weekly leaderboardCollection=Friends",
        "[ZorGoogleSdk] LoadTopScores leaderboardId=lb span=AllTime leaderboardCollection=Public maxResults=10 forceReload=True",
        "[ZorGoogleSdk] SubmitScore leaderboardId=lb ,score=1234567890123",
        "[ZorGoogleSdk] IncrementAchievement achievementId=ach incrementValue=3", "openWifiSettings is true",
        "[ZorGoogleSdk] PhoneVibrate is type:heavy", "[ZorGoogleSdk] RemovePack packName=Music"}) {
    // These lines must match in full and appear exactly once, including spellings such as
    // "forceReload=True" with a capital letter.
    EXPECT_EQ(debugLineCount(line), 1u) << line;
  }
  // The host was called but has posted no message, so the five requests are still open and no
  // callback may have run.
  EXPECT_TRUE(answers_.empty());
}

TEST_F(ZorGoogleSdkServicesTest, AFailingHostCallAnswersTheDefaultOrTheFailureCallback) {
  // Every host method used by this test is made to fail, including the ones behind queries. A
  // channel method that calls a further host method needs it added here, or that path is not
  // exercised.
  for (const char* method :
       {"loginGooglePlayGame", "loadSnapshot", "saveSnapshot", "loadCurrentPlayerLeaderboardScore", "loadTopScores",
        "submitScore", "showLeaderboard", "showAchievements", "unlockAchievement", "incrementAchievement", "openPush",
        "startUpdate", "showPrivacyOptions", "openWifiSettings", "openPhoneSettings", "phoneVibrate", "removePack",
        "cancelPack", "isPushPermission", "getRewardMessage", "getCrossList", "crossAction", "getUpdateInfo",
        "isEURegion", "getDeviceInfo", "requestAssetDelivery", "getAssetPath"}) {
    host().failOn(method, "host down");
  }
  requestAll();
  // No frame runs between the requests and this check, so the failure callbacks must be called
  // from within the request itself. Each receives the host's error text as its message.
  EXPECT_EQ(answers_, (std::vector<std::string>{"login 2000|||host down", "load 2000||host down", "save 2000|host down",
                                                "score 1007||Daily|Public|:|host down",
                                                "topScores 1008||Daily|Public||host down"}));
  std::vector<std::string> delivery;
  // Gathered in one lambda so that a single EXPECT_NO_THROW covers the lot. The first exception
  // would skip the calls after it.
  const auto everything = [&] {
    channel().SubmitScore("lb", 1);
    channel().ShowLeaderboard("lb");
    channel().ShowAchievements();
    channel().UnlockAchievement("a");
    channel().IncrementAchievement("a", 1);
    channel().OpenPush();
    channel().StartUpdateNewVersion();
    channel().ShowPrivacy();
    channel().OpenWifiSettings();
    channel().OpenPhoneSettings();
    channel().PhoneVibrate("t");
    channel().RemovePack("p");
    channel().CancelPack("p");
    channel().CrossAction(CrossActionType::Click, CrossInfo{"t", "n", "pkg", "", "", 0, false}, "s");
    // A failed delivery request reports an empty code and empty data, recorded as "|", and does so
    // before the call returns. `delivery` is a local captured by reference, which is enough for
    // that.
    channel().RequestAssetDelivery("p", [&](const std::string& code, const std::string& data) {
      delivery.push_back(code + "|" + data);
    });
    EXPECT_FALSE(channel().IsRequirePushPermission());
    EXPECT_EQ(channel().GetPushRewardMessage("k"), "");
    EXPECT_EQ(channel().GetCrossRewardMessage("k"), "");
    EXPECT_TRUE(channel().GetCrossList("t", 3).empty());
    EXPECT_FALSE(channel().IsAvailableNewVersion());
    EXPECT_FALSE(channel().IsEURegion());
    EXPECT_FALSE(channel().IsSupportPrivacyBtn());
    EXPECT_EQ(channel().GetDeviceInfo(), std::nullopt);
    EXPECT_EQ(channel().GetAssetPath("p"), "");
  };
  EXPECT_NO_THROW(everything());
  EXPECT_EQ(delivery, std::vector<std::string>{"|"});
  // Nothing is left waiting for an answer that will never come.
  answer("login", "2001", "{}");
  // The count stays at the five failures from requestAll, so a late login answer does not run the
  // login callback a second time.
  EXPECT_EQ(answers_.size(), 5u);
}

TEST_F(ZorGoogleSdkServicesTest, GuardedQueriesReadTheHostsAnswers) {
  QuenorSdk::LOG_MODE = true;
  host().answer("isPushPermission", true);
  host().answer("getRewardMessage", std::string("reward text"));
  host().answer("getUpdateInfo", std::string("2.0.1"));
  host().answer("isEURegion", true);
  EXPECT_TRUE(channel().IsRequirePushPermission());
  EXPECT_EQ(channel().GetPushRewardMessage("daily"), "reward text");
  // Push and cross rewards are both read through the host's getRewardMessage and differ only in
  // the key. That is why the latest call checked below carries "cross" and not "daily".
  EXPECT_EQ(channel().GetCrossRewardMessage("cross"), "reward text");
  EXPECT_TRUE(channel().IsAvailableNewVersion());
  EXPECT_TRUE(channel().IsEURegion());
  // No separate answer is scripted for the privacy button; it is expected to be true here with
  // isEURegion answering true, and false in the failing-host test.
  EXPECT_TRUE(channel().IsSupportPrivacyBtn());
  EXPECT_EQ(call("getRewardMessage"), "activity.getRewardMessage(cross)");
  for (const std::string_view line :
       {"[ZorGoogleSdk] IsRequirePushPermission True", "[ZorGoogleSdk] IsAvailableNewVersion 2.0.1",
        "[ZorGoogleSdk] GetPushRewardMessage daily", "[ZorGoogleSdk] GetEURegionFlag flag:True"}) {
    // At least once rather than exactly once, because more than one query here can ask for the
    // same host value and log it again.
    EXPECT_GE(debugLineCount(line), 1u) << line;
  }
  host().answer("getUpdateInfo", engine::HostResult{});  // null reads as no new version
  EXPECT_FALSE(channel().IsAvailableNewVersion());
}

TEST_F(ZorGoogleSdkServicesTest, DeviceInformationIsReadFromTheHostsJson) {
  struct Case {
    std::string answer;
    std::optional<DeviceInfo> expected;
  };
  DeviceInfo full;
  // Both spellings are expected to hold the value of the JSON key "gaid". The first case also
  // sends "GAID":"stale", which must lose.
  full.GAID = full.gaid = "ad-id-1";
  full.availRuntimeMemory = 1536.5;
  full.systemRuntimeMemory = "8192";
  full.gameVersion = "1.2.3";
  full.gameCode = 42;
  full.gamePackage = "com.lanebeat";
  full.gameSHA1 = "ab:cd";
  full.country = "DE";
  // Fields absent from the JSON keep their defaults, and a key the SDK does not know is ignored.
  DeviceInfo partial;
  partial.country = "FR";
  // One value of the wrong type spoils the whole answer: with gameCode sent as the text "42", the
  // result is nullopt even though gaid was readable. Callers therefore get a complete reading or
  // none.
  const std::vector<Case> cases = {
      {R"({"GAID":"stale","gaid":"ad-id-1","availRuntimeMemory":1536.5,"systemRuntimeMemory":"8192","gameVersion":"1.2.3","gameCode":42,"gamePackage":"com.lanebeat","gameSHA1":"ab:cd","country":"DE"})",
       full},
      {R"({"country":"FR","unknown":true})", partial},
      {R"({"gaid":"ad-id-1","gameCode":"42"})", std::nullopt},
      {R"([1,2])", std::nullopt},
      {"not json", std::nullopt},
      {"", std::nullopt},
  };
  QuenorSdk::LOG_MODE = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    host().answer("getDeviceInfo", c.answer);
    EXPECT_EQ(channel().GetDeviceInfo(), c.expected);
  }
  // The advertising identifier is never written out.
  EXPECT_TRUE(sdkLinesWith("ad-id-1").empty());
  // The query is logged for each case, the unreadable ones included, which also shows that logging
  // was on while the identifier was kept out.
  EXPECT_GE(linesWith("[ZorGoogleSdk] GetDeviceInfo...").size(), cases.size());
}

TEST_F(ZorGoogleSdkServicesTest, TheCrossPromotionListIsAllOrNothing) {
  const auto entry = [](std::string_view extra) {
    // The object is left open here so that `extra` can add members. `extra` must therefore begin
    // with a comma, or be empty, and the closing brace is added last.
    return std::string(R"({"game_type":"race","game_name":"N","game_package":"com.x","game_pic":"p.png","game_text":"d")") +
           std::string(extra) + "}";
  };
  // The last two values are the weight and the installed flag, taken from game_weight and
  // game_install.
  const CrossInfo installed{"race", "N", "com.x", "p.png", "d", 5, true};
  const CrossInfo plain{"race", "N", "com.x", "p.png", "d", 0, false};
  struct Case {
    std::string name;
    std::string answer;
    std::vector<CrossInfo> expected;
  };
  // Only the integer 1 counts as installed; "1", 2 and 1.0 do not. A weight that is not an integer
  // in 32-bit range, such as "5", null or 4294967296, reads as 0, while -3 is kept. Texts of
  // another type read as "". Those slips are tolerated entry by entry, but a missing game_weight
  // or an element that is not an object empties the whole list, even when the entry before it was
  // good.
  const std::vector<Case> cases = {
      {"installed, weighted", "[" + entry(R"(,"game_install":1,"game_weight":5)") + "]", {installed}},
      {"install as text, weight as text", "[" + entry(R"(,"game_install":"1","game_weight":"5")") + "]", {plain}},
      {"install 2, weight too large", "[" + entry(R"(,"game_install":2,"game_weight":4294967296)") + "]", {plain}},
      {"install 1.0", "[" + entry(R"(,"game_install":1.0,"game_weight":null)") + "]", {plain}},
      {"two in order", "[" + entry(R"(,"game_install":1,"game_weight":5)") + "," + entry(R"(,"game_install":0,"game_weight":0)") + "]",
       {installed, plain}},
      {"non-text values", R"([{"game_type":1,"game_name":null,"game_package":"com.x","game_pic":[],"game_text":{},"game_install":1,"game_weight":-3}])",
       {CrossInfo{"", "", "com.x", "", "", -3, true}}},
      {"one entry lacks game_weight", "[" + entry(R"(,"game_install":1,"game_weight":5)") + "," + entry(R"(,"game_install":1)") + "]", {}},
      {"an entry that is not an object", "[" + entry(R"(,"game_install":1,"game_weight":5)") + ",3]", {}},
      {"an object, not an array", entry(R"(,"game_install":1,"game_weight":5)"), {}},
      {"not JSON", "[{", {}},
      {"empty", "", {}},
      {"empty array", "[]", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host().answer("getCrossList", c.answer);
    EXPECT_EQ(channel().GetCrossList("race", 4), c.expected);
  }
  EXPECT_EQ(call("getCrossList"), "activity.getCrossList(race, 4)");
}

TEST_F(ZorGoogleSdkServicesTest, CrossActionSendsNothingForAnEntryWithoutPackageOrType) {
  QuenorSdk::LOG_MODE = true;
  struct Case {
    CrossActionType action;
    CrossInfo info;
    std::string sent;  // the call, or the line logged instead
  };
  // The package is checked before the type, so the entry lacking both logs only the package line.
  // The action reaches the host in lower case, as "click" or "show".
  const std::vector<Case> cases = {
      {CrossActionType::Click, CrossInfo{"race", "N", "com.x", "", "", 0, false}, "activity.crossAction(click, com.x, race, hall)"},
      {CrossActionType::Show, CrossInfo{"race", "N", "com.x", "", "", 0, false}, "activity.crossAction(show, com.x, race, hall)"},
      {CrossActionType::Click, CrossInfo{"race", "N", "", "", "", 0, false}, "[ZorGoogleSdk] crossInfo.package is empty"},
      {CrossActionType::Show, CrossInfo{"", "N", "", "", "", 0, false}, "[ZorGoogleSdk] crossInfo.package is empty"},
      {CrossActionType::Click, CrossInfo{"", "N", "com.x", "", "", 0, false}, "[ZorGoogleSdk] crossInfo.type is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    // Calls and log are emptied for each case, because call() would otherwise find the crossAction
    // of an earlier case and the count of log lines would add up.
    host().clearCalls();
    log_.clear();
    channel().CrossAction(c.action, c.info, "hall");
    if (c.sent.starts_with("activity.")) {
      EXPECT_EQ(call("crossAction"), c.sent);
    } else {
      EXPECT_EQ(host().countOf("crossAction"), 0u);
      EXPECT_EQ(linesWith(c.sent).size(), 1u);
    }
  }
  // The log was last cleared at the start of the final case, so this looks at that case alone. It
  // shows that the action and its entry are logged even when nothing is sent to the host.
  EXPECT_EQ(linesWith(R"(CrossAction action=Click, crossInfo={"type":"","name":"N","package":"com.x")").size(), 1u);
}

TEST(ZorGoogleSdkPackNames, ChangePackNameNormalises) {
  // Spaces go first, then case, then the prefix: " Pad_Pad_Music " becomes "pad_pad_music" and,
  // with the repeated prefix reduced to one, "pad_music". Removing spaces first is what lets "pa
  // d_x" count as already prefixed. Only a leading "pad_" matters, so "xpad_y" gets one in front
  // and keeps its own. An empty name stays empty instead of turning into a bare prefix.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {" Pad_Pad_Music ", "pad_music"}, {"", ""},           {"music", "pad_music"}, {"PAD_music", "pad_music"},
      {"pad_", "pad_"},                 {"pad_pad_", "pad_"}, {"My Pack 2", "pad_mypack2"}, {"pa d_x", "pad_x"},
      {"xpad_y", "pad_xpad_y"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(ZorGoogleSdk::ChangePackName(name), expected) << name;
}

TEST(ZorGoogleSdkPackNames, PackNameOfReadsTheDeliveryStatus) {
  // The name runs from "packName=" to the next comma or closing brace, wherever it stands in the
  // text, and the first one wins. An empty name counts as missing, so callers have a single case
  // to handle.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"{packName=pad_music, status=4}", "pad_music"},
      {"{status=4, packName=pad_music}", "pad_music"},
      {"{ packName = pad_x }", "pad_x"},  // spaces go first
      {"{packName=a,packName=b}", "a"},
      {"{packName=}", std::nullopt},
      {"{status=4}", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [data, expected] : cases) EXPECT_EQ(ZorGoogleSdk::PackNameOf(data), expected) << data;
}

// Adds a scripted pack folder and a record of what the delivery callback heard to the started SDK
// of the base fixture. Tests put files under `packDir_`, call request(), then play the host's part
// with status().
class ZorGoogleSdkDeliveryTest : public ZorGoogleSdkServicesTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, so the SDK is running before the host's answer is scripted.
    ZorGoogleSdkServicesTest::SetUp();
    // The source folder lies beside the data directory, not inside it, so files found under
    // padAssets() can only have got there by being copied.
    packDir_ = dataDir().parent_path() / "delivered" / "pad_music";
    host().answer("getAssetPath", packDir_.string());
  }
  void request() {
    // The name is deliberately untidy, with a leading space and capitals, so each delivery test
    // also passes through the normalising to "pad_music".
    channel().RequestAssetDelivery(" Pad_Music", [this](const std::string& code, const std::string& data) {
      heard_.push_back(code + "|" + data);
      // Once a callback runs on another thread the flag stays false, so a later correct call
      // cannot hide it.
      onMainThread_ = onMainThread_ && std::this_thread::get_id() == mainThread_;
    });
  }
  void status(std::string_view code, std::string_view data) {
    host().postMessage("OnPadResult", nlohmann::json{{"code", code}, {"data", data}}.dump());
    frame();
  }
  // Frames until the callback has been heard `count` times (the copy runs in real time).
  int framesUntilHeard(size_t count) {
    int frames = 0;
    // The limit keeps a lost callback from hanging the test: 20000 frames with at least 200
    // microseconds of sleep each is four seconds or more. Reaching it returns normally, so callers
    // must check `heard_` themselves.
    for (; heard_.size() < count && frames < 20000; ++frames) {
      frame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return frames;
  }
  // The contents of the pack's "assets" folder land directly here, so assets/songs/a.mp3 is looked
  // for as songs/a.mp3.
  std::filesystem::path padAssets() const { return dataDir() / "pad_assets"; }

  std::filesystem::path packDir_;
  std::vector<std::string> heard_;
  // Taken when the fixture is built, on the thread that also runs the test body and its frames.
  std::thread::id mainThread_ = std::this_thread::get_id();
  bool onMainThread_ = true;
};

TEST_F(ZorGoogleSdkDeliveryTest, ADeliveredPackIsCopiedThenTheCallbackHearsIt) {
  // One file sits in a subfolder and one at the top, so the copy has to keep the folder structure.
  ASSERT_TRUE(engine::files::writeAtomic(packDir_ / "assets" / "songs" / "a.mp3", "song"));
  ASSERT_TRUE(engine::files::writeAtomic(packDir_ / "assets" / "cover.png", "png"));
  QuenorSdk::LOG_MODE = true;
  request();
  EXPECT_EQ(call("requestAssetDelivery"), "activity.requestAssetDelivery(pad_music)");
  status("2", "{packName=pad_music, status=2}");
  EXPECT_EQ(heard_, std::vector<std::string>{"2|{packName=pad_music, status=2}"});  // on the way: still waiting
  status("4", "{packName=pad_music, status=4}");
  framesUntilHeard(2);
  // heard_[1] is read next, and framesUntilHeard may have given up with only the first status
  // recorded.
  ASSERT_EQ(heard_.size(), 2u);
  EXPECT_EQ(heard_[1], "4|{packName=pad_music, status=4}");
  EXPECT_TRUE(onMainThread_);
  EXPECT_EQ(call("getAssetPath"), "activity.getAssetPath(pad_music)");
  EXPECT_EQ(engine::files::readText(padAssets() / "songs" / "a.mp3"), "song");
  EXPECT_EQ(engine::files::readText(padAssets() / "cover.png"), "png");
  for (const std::string_view line :
       {"[ZorGoogleSdk] OnFetchPadResult code=4, data={packName=pad_music, status=4}",
        "[ZorGoogleSdk] [PAD][data]{packName=pad_music, status=4}", "[ZorGoogleSdk] [PAD][packName]pad_music"}) {
    EXPECT_EQ(debugLineCount(line), 1u) << line;
  }
  // One line is logged for each file copied, and the pack holds two.
  EXPECT_EQ(linesWith("[PAD][复制文件]").size(), 2u);

  // A second "delivered" answer finds nobody waiting: no copy, no callback.
  status("4", "{packName=pad_music, status=4}");
  // Extra frames give a copy or callback started by mistake time to show itself before the counts
  // are checked.
  frame(5);
  EXPECT_EQ(heard_.size(), 2u);
  EXPECT_EQ(host().countOf("getAssetPath"), 1u);
  EXPECT_FALSE(linesWith("no asset-delivery request is waiting; dropped").empty());
}

TEST_F(ZorGoogleSdkDeliveryTest, ADeliveredAnswerWithoutAPackNameKeepsTheRequestWaiting) {
  QuenorSdk::LOG_MODE = true;
  request();
  // Code 4 starts the copy, which needs the pack name to ask for its path. Without one there is no
  // getAssetPath call and the callback is not told of a delivery.
  status("4", "{status=4}");
  frame(3);
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(host().countOf("getAssetPath"), 0u);
  EXPECT_EQ(linesWith("OnPadResult error: no packName in {status=4}").size(), 1u);
  // The request survived the unusable answer, and it survives this status too: the code 6 sent
  // next still reaches the same callback.
  status("5", "{packName=pad_music, status=5}");
  EXPECT_EQ(heard_, std::vector<std::string>{"5|{packName=pad_music, status=5}"});
  // A missing data text reaches the callback as "".
  host().postMessage("OnPadResult", R"({"code":"6"})");
  frame();
  EXPECT_EQ(heard_.back(), "6|");
}

TEST_F(ZorGoogleSdkDeliveryTest, ALargePackCopiesOverSeveralFramesWithoutHoldingOneUp) {
  // 48 files of 512 KiB make about 24 MiB to copy.
  constexpr int kFiles = 48;
  const std::string chunk(512 * 1024, 'x');
  for (int i = 0; i < kFiles; ++i) {
    // The index is appended to the contents, so sizes vary with its digits: part00 has 524288 + 1
    // bytes and part10 has 524288 + 2.
    ASSERT_TRUE(engine::files::writeAtomic(packDir_ / "assets" / fmt::format("part{:02}.bin", i), chunk + std::to_string(i)));
  }
  // Hold the file-task thread, so the frames below run while the copy is certainly not done.
  std::promise<void> gate;
  // A shared future can be copied, so the task below holds its own copy and the lambda itself
  // stays copyable.
  auto held = gate.get_future().share();
  (void)Vantor::FileTasks::of(world()).run([held] {
    // Blocks until gate.set_value() is called. The copy requested afterwards has to queue behind
    // this task, which makes the checks on an unfinished copy independent of disk speed.
    held.wait();
    return std::string();
  });
  request();
  status("4", "{packName=pad_music, status=4}");
  const auto before = world().time().frameCount();
  frame(10);
  EXPECT_EQ(world().time().frameCount(), before + 10);  // the frames went on
  EXPECT_TRUE(heard_.empty());                          // the answer waits for the copy
  EXPECT_FALSE(std::filesystem::exists(padAssets() / "part00.bin"));
  // Must come after the checks above and before framesUntilHeard, which would otherwise run to its
  // limit with the copy still held back.
  gate.set_value();
  const int frames = framesUntilHeard(1);
  ASSERT_EQ(heard_.size(), 1u);
  // `heard_` was empty a moment ago, so the loop must have run at least one frame for the answer
  // to arrive.
  EXPECT_GE(frames, 1);
  EXPECT_TRUE(onMainThread_);
  for (int i = 0; i < kFiles; ++i) {
    // Sizes alone are compared, which is enough to catch a missing or cut-off file without reading
    // all the data back.
    EXPECT_EQ(engine::files::size(padAssets() / fmt::format("part{:02}.bin", i)), chunk.size() + std::to_string(i).size());
  }
}

}  // namespace
}  // namespace platform_testing
