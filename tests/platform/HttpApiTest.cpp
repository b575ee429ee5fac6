/*
 * Checks how the server time and the client's address are found by asking a queue of endpoints one
 * after another until one gives a useful answer. WalkServerInfo takes the queue and a transport,
 * so most cases run against a scripted table that answers at once; others use the real client
 * against loopback servers or go through the started SDK. Overseas builds read the Date header of
 * public sites, the other builds read records from three kinds of server. The kept address is
 * static state shared by the whole process, so both fixtures clear it before and after each test.
 */
#include "platform/HttpApi.h"

#include "PlatformNetFixture.h"
#include "QuenorSdkFixture.h"

#include "platform/QelHttpClient.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform_testing {
namespace {

using Quenor::HttpApi;
using Quenor::HttpGetSuccessResult;
using Kind = HttpApi::EndpointKind;

// What the walk ended with.
struct Ending {
  std::optional<HttpApi::ServerInfo> info;
  std::optional<std::string> error;
  // Counts both callbacks together, so a value of 1 proves that the walk ended exactly once.
  int calls = 0;
};

// A transport that answers each URL from a table at once: a response, or a failure text.
struct ScriptedGets {
  struct Answer {
    // When set, this is the answer; otherwise the request fails with the text below, which may
    // also be empty.
    std::optional<HttpGetSuccessResult> response;
    std::string failure;
  };
  std::map<std::string, Answer> answers;
  // Every URL in the order it was asked, including the ones that fail.
  std::vector<std::string> asked;

  // The returned function points back to this object, so the object must outlive the walk.
  HttpApi::Getter getter() {
    return [this](const std::string& url, std::function<void(const HttpGetSuccessResult&)> ok,
                  std::function<void(const std::string&)> failed) {
      // Noted before answering: the callbacks run at once, so the walk may ask its next endpoint
      // while this call is still open.
      asked.push_back(url);
      const auto found = answers.find(url);
      // A URL without an entry fails with its own name. The cases use this to leave servers out,
      // and the text shows which one failed last.
      if (found == answers.end()) return failed("unreachable " + url);
      if (found->second.response) return ok(*found->second.response);
      failed(found->second.failure);
    };
  }
};

// The status is 200 throughout; the cases differ only in body and headers.
HttpGetSuccessResult body(std::string text, Quenor::HttpHeaderMap headers = {}) {
  return {std::move(text), std::move(headers), 200};
}

// Numbered from 1, to match the site names written in the case tables.
std::vector<HttpApi::Endpoint> sites(int count) {
  std::vector<HttpApi::Endpoint> queue;
  for (int i = 1; i <= count; ++i) queue.push_back({Kind::PublicSite, "https://site" + std::to_string(i) + ".test/"});
  return queue;
}

// The same order of kinds that Endpoints gives for this build: mini-game server, app server, old
// server. The tests below pick single entries by index 0, 1 and 2.
std::vector<HttpApi::Endpoint> makerServers() {
  return {{Kind::MiniGameServer, "https://mini.test/api/game_content/server_info"},
          {Kind::AppServer, "https://app.test/inner/user/server_info"},
          {Kind::OldServer, "https://old.test/info"}};
}

class HttpApiTest : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    // An address kept by an earlier test in the same process would decide the cache checks here.
    HttpApi::hasCacheIp = false;
    HttpApi::ip.clear();
  }
  void TearDown() override {
    HttpApi::hasCacheIp = false;
    HttpApi::ip.clear();
    NetFixture::TearDown();
  }

  // Starts a walk that reports into `ending`.
  static void walkInto(Ending& ending, std::vector<HttpApi::Endpoint> queue, HttpApi::Getter get) {
    HttpApi::WalkServerInfo(
        std::move(queue), std::move(get),
        [&ending](const HttpApi::ServerInfo& info) {
          ++ending.calls;
          ending.info = info;
        },
        [&ending](const std::string& error) {
          ++ending.calls;
          ending.error = error;
        });
  }
  // A walk over a transport that answers at once.
  static Ending walk(std::vector<HttpApi::Endpoint> queue, HttpApi::Getter get) {
    // The walk is finished when walkInto returns, because the transport answers inside the call.
    // With a real client the result must be waited for instead.
    Ending ending;
    walkInto(ending, std::move(queue), std::move(get));
    return ending;
  }
};

TEST_F(HttpApiTest, TheFirstUsefulAnswerWinsAndTheLastErrorIsReported) {
  // The expected record holds the address, milliseconds and seconds, so this date gives
  // 784111777000 and 784111777. A Date header carries no address, which is why that field is empty
  // in the overseas rows.
  constexpr std::int64_t kNov1994 = 784111777;  // Sun, 06 Nov 1994 08:49:37 GMT
  const struct Case {
    const char* what;
    std::vector<HttpApi::Endpoint> queue;
    std::map<std::string, ScriptedGets::Answer> answers;
    // Empty when the whole queue is expected to fail; only then is the error text below compared.
    std::optional<HttpApi::ServerInfo> info;
    std::string error;
    // How many endpoints the walk may ask. A useful answer must stop it: the app server's record
    // comes second, so the old server is not asked and the count is 2. The old server's
    // "1693370000.25" comes third and gives 1693370000250 ms and 1693370000 s, with the fraction
    // cut off.
    size_t asked;
  } cases[] = {
      {"overseas: every site without a Date header", sites(4),
       {{"https://site1.test/", {body("<html/>"), ""}},
        {"https://site2.test/", {body("", {{"Server", "x"}}), ""}},
        {"https://site3.test/", {std::nullopt, "timed out"}},
        {"https://site4.test/", {body("<html/>"), ""}}},
       std::nullopt, "header no  key:Date", 4},
      {"overseas: the header is found whatever its case", sites(2),
       {{"https://site1.test/", {body("", {{"date", "Sun, 06 Nov 1994 08:49:37 GMT"}}), ""}}},
       HttpApi::ServerInfo{"", kNov1994 * 1000, kNov1994}, "", 1},
      {"overseas: a malformed date moves on", sites(3),
       {{"https://site1.test/", {body("", {{"Date", "yesterday"}}), ""}},
        {"https://site2.test/", {body("", {{"DATE", "Sunday, 06-Nov-94 08:49:37 GMT"}}), ""}}},
       HttpApi::ServerInfo{"", kNov1994 * 1000, kNov1994}, "", 2},
      {"overseas: the last failure is what is reported", sites(2),
       {{"https://site1.test/", {body("", {{"Date", "yesterday"}}), ""}}},
       std::nullopt, "unreachable https://site2.test/", 2},
      {"maker: the mini-game server's record", makerServers(),
       {{"https://mini.test/api/game_content/server_info",
         {body(R"({"succeed":true,"code":0,"codeMsg":"","data":{"clientIp":"8.8.4.4","serverTimeMillis":1693370000123,"serverTimeSeconds":1693370000}})"), ""}}},
       HttpApi::ServerInfo{"8.8.4.4", 1693370000123, 1693370000}, "", 1},
      {"maker: records without data, a broken record, an empty body", makerServers(),
       {{"https://mini.test/api/game_content/server_info", {body(R"({"succeed":false,"code":3,"data":null})"), ""}},
        {"https://app.test/inner/user/server_info", {body("<html>bad gateway</html>"), ""}},
        {"https://old.test/info", {body(""), ""}}},
       std::nullopt, "https://old.test/info 域名出错了", 3},
      {"maker: the app server's record", makerServers(),
       {{"https://mini.test/api/game_content/server_info", {body(R"({"succeed":true})"), ""}},
        {"https://app.test/inner/user/server_info",
         {body(R"({"code":0,"msg":"ok","detail":"","data":{"clientIp":"","serverTimeMillis":5000,"serverTimeSeconds":5}})"), ""}}},
       HttpApi::ServerInfo{"", 5000, 5}, "", 2},
      {"maker: the old server's address and fractional seconds", makerServers(),
       {{"https://old.test/info", {body("203.0.113.9|1693370000.25\n"), ""}}},
       HttpApi::ServerInfo{"203.0.113.9", 1693370000250, 1693370000}, "", 3},
      {"maker: an old-server answer without its bar", makerServers(),
       {{"https://old.test/info", {body("1693370000"), ""}}},
       std::nullopt, "https://old.test/info answer unreadable:1693370000", 3},
      {"maker: an app record with data empty", makerServers(),
       {{"https://app.test/inner/user/server_info", {body(R"({"code":1,"data":null})"), ""}},
        {"https://old.test/info", {std::nullopt, "HTTP/1.1 404 Not Found"}}},
       std::nullopt, "HTTP/1.1 404 Not Found", 3},
      {"nothing to ask", {}, {}, std::nullopt, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedGets gets;
    gets.answers = c.answers;
    const Ending ending = walk(c.queue, gets.getter());
    // Also holds for the empty queue, which must still report its end, with an empty error.
    EXPECT_EQ(ending.calls, 1);
    EXPECT_EQ(ending.info, c.info);
    // On success no error was set, and an unset optional would not equal the empty text in the
    // row.
    if (!c.info) {
      EXPECT_EQ(ending.error, c.error);
    }
    EXPECT_EQ(gets.asked.size(), c.asked);
  }
}

TEST_F(HttpApiTest, TheReasonABrokenRecordWasRefusedIsKept) {
  ScriptedGets gets;
  // The seconds are a text where a number is needed, so the JSON parses but the record cannot be
  // read.
  gets.answers["https://mini.test/api/game_content/server_info"] = {body("{\"data\":{\"serverTimeSeconds\":\"x\"}}"), ""};
  // With a single endpoint its own error is also the last one, and so it is the one reported.
  const Ending ending = walk({makerServers()[0]}, gets.getter());
  ASSERT_TRUE(ending.error);
  // Only the start is compared; what follows the colon is the reason, whose wording this test
  // leaves open.
  EXPECT_EQ(ending.error->rfind("MiniServerInfoResult unreadable:", 0), 0u) << *ending.error;

  gets.answers["https://mini.test/api/game_content/server_info"] = {body(R"({"succeed":true,"data":null})"), ""};
  // A record that reads well but has null data is refused with another text than a broken one. The
  // app server's reply below has no data key at all and is treated the same way.
  EXPECT_EQ(walk({makerServers()[0]}, gets.getter()).error, "MiniServerInfoResult.data为空");
  gets.answers["https://app.test/inner/user/server_info"] = {body(R"({"code":2})"), ""};
  EXPECT_EQ(walk({makerServers()[1]}, gets.getter()).error, "AppServerInfoResult.data为空");
}

TEST_F(HttpApiTest, TheFirstNonEmptyAddressIsKeptForTheProcess) {
  ScriptedGets gets;
  // The part before the bar is the address and the part after it the time. Here the address is
  // empty, so there is nothing to keep.
  gets.answers["https://old.test/info"] = {body("|100"), ""};
  walk({makerServers()[2]}, gets.getter());
  EXPECT_FALSE(HttpApi::hasCacheIp) << "an empty address is not kept";

  gets.answers["https://old.test/info"] = {body("198.51.100.1|100"), ""};
  walk({makerServers()[2]}, gets.getter());
  // The second address differs from the first, so the check below can tell keeping from
  // overwriting.
  gets.answers["https://old.test/info"] = {body("198.51.100.2|100"), ""};
  walk({makerServers()[2]}, gets.getter());
  EXPECT_TRUE(HttpApi::hasCacheIp);
  EXPECT_EQ(HttpApi::ip, "198.51.100.1");
}

TEST_F(HttpApiTest, OverTheRealClientAnEmptyBodyAndADeadServerLeadToTheOldServer) {
  // An answer that arrives but is empty must count as a failure, just like a server that cannot be
  // reached.
  serve("/mini/api/game_content/server_info", "");
  serve("/old/info", "192.0.2.44|1700000000");
  // Started only to get a real address and then stopped, so that nothing answers there any more.
  // The address is read while the server still runs.
  content_server::ContentServer dead(content_server::Options{.root = root()});
  ASSERT_TRUE(dead.start());
  const std::string deadBase = dead.baseUrl();
  dead.stop();

  // The old server's base ends in a slash and the mini-game server's does not; the paths checked
  // below show that both join without a doubled slash.
  engine::Settings settings(nlohmann::json{{"sdk",
                                            {{"serverInfo",
                                              {{"miniGameServer", url("/mini")},
                                               {"appServer", deadBase},
                                               {"oldServer", url("/old/")}}}}}});
  Quenor::QelHttpClient* client = Quenor::QelHttpClient::CreateInstance();
  ASSERT_NE(client, nullptr);
  engine::log::Capture quiet(engine::log::Level::Warn);
  Ending ending;
  // The false asks for the queue of the build that is not overseas, so the three servers from the
  // settings are walked.
  walkInto(ending, HttpApi::Endpoints(settings, false),
           [client](const std::string& address, auto ok, auto failed) { client->Get(address, ok, failed, {}, 60); });
  // The real client answers over later frames, so ending is filled only while pumping and must
  // stay alive until then.
  ASSERT_TRUE(pumpUntil([&] { return ending.calls > 0; }));
  EXPECT_EQ(ending.info, (HttpApi::ServerInfo{"192.0.2.44", 1700000000000, 1700000000})) << ending.error.value_or("");
  const auto requests = server_->requests();
  // Three endpoints were tried, but the stopped server cannot record its request, so two are seen
  // here.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/mini/api/game_content/server_info");
  EXPECT_EQ(requests[1].path, "/old/info");
  EXPECT_EQ(HttpApi::ip, "192.0.2.44");
}

TEST_F(HttpApiTest, EndpointsAreSettingsWithHttpsDefaults) {
  const engine::Settings none;
  // The true asks for the overseas queue; empty settings leave the built-in sites.
  const auto overseas = HttpApi::Endpoints(none, true);
  ASSERT_EQ(overseas.size(), 4u);
  for (const auto& endpoint : overseas) {
    EXPECT_EQ(endpoint.kind, Kind::PublicSite);
    // Finding the text backwards from position 0 can only match at the very start, so this is a
    // prefix test.
    EXPECT_EQ(endpoint.url.rfind("https://", 0), 0u) << endpoint.url;
  }
  const auto maker = HttpApi::Endpoints(none, false);
  ASSERT_EQ(maker.size(), 3u);
  EXPECT_EQ(maker[0].kind, Kind::MiniGameServer);
  EXPECT_EQ(maker[1].kind, Kind::AppServer);
  EXPECT_EQ(maker[2].kind, Kind::OldServer);
  for (const auto& endpoint : maker) EXPECT_EQ(endpoint.url.rfind("https://", 0), 0u) << endpoint.url;
  EXPECT_TRUE(maker[0].url.ends_with("/api/game_content/server_info"));
  EXPECT_TRUE(maker[1].url.ends_with("/inner/user/server_info"));
  EXPECT_TRUE(maker[2].url.ends_with("/info"));

  // A valid list replaces the built-in sites completely, two instead of four, and keeps its order.
  const engine::Settings two(nlohmann::json::parse(R"({"sdk":{"serverInfo":{"publicSites":["http://a/","http://b/"]}}})"));
  const auto configured = HttpApi::Endpoints(two, true);
  ASSERT_EQ(configured.size(), 2u);
  EXPECT_EQ(configured[1].url, "http://b/");

  engine::log::Capture lines(engine::log::Level::Warn);
  // A bare text, an empty list, a list with a number in it and a list with an empty text. One bad
  // entry rejects the whole list, even when the others are good.
  for (const char* bad : {R"("http://a/")", R"([])", R"(["http://a/", 3])", R"([""])"}) {
    SCOPED_TRACE(bad);
    const engine::Settings wrong(
        nlohmann::json{{"sdk", {{"serverInfo", {{"publicSites", nlohmann::json::parse(bad)}}}}}});
    EXPECT_EQ(HttpApi::Endpoints(wrong, true).size(), 4u) << "the built-in sites stand in";
  }
  // One warning for each of the four bad values, so a wrong setting does not go unnoticed.
  EXPECT_EQ(lines.lines().size(), 4u);
}

TEST(HttpDate, TheThreeHttpFormsAndNothingElse) {
  const struct {
    const char* text;
    // No value means refused. Zero is a valid result, as the row for 1 January 1970 shows, and so
    // cannot serve as the mark of failure.
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
      {"Sunday, 06-Nov-94 08:49:37 GMT", 784111777},
      {"Sun Nov  6 08:49:37 1994", 784111777},
      {"  Thu, 01 Jan 1970 00:00:00 GMT \r\n", 0},
      {"Wed, 30 Aug 2023 12:00:00 UTC", 1693396800},
      {"Wed, 30 Aug 2023 14:00:00 +0200", 1693396800},
      {"Thu, 29 Feb 2024 00:00:00 GMT", 1709164800},
      {"Fri, 01 Jan 2049 00:00:00 GMT", 2493072000},
      {"Tue, 29 Feb 2023 00:00:00 GMT", std::nullopt},
      {"Sun, 06 Foo 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 25:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 PST", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT trailing", std::nullopt},
      {"1693396800", std::nullopt},
      {"", std::nullopt},
  };
  // The two-digit year 94 is read as 1994, and 14:00 at +0200 gives the same second as 12:00 UTC.
  // The 2049 row exceeds what 32 signed bits hold. 29 February is accepted in 2024 but not in
  // 2023, and a zone may be absent only in the form that ends with the year.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HttpApi::ParseHttpDate(c.text), c.seconds);
  }
}

// The public operations over the started facade: channel ZorGoogle is an overseas build, so the
// walk reads the "Date" header of the public sites, here four addresses of the loopback server
// (which sends no such header).
class HttpApiOverTheFacade : public SdkFixture {
 protected:
  // The pages and the setting must be ready before start(), so that the SDK runs against the
  // loopback sites from its first frame.
  void SetUp() override {
    ASSERT_TRUE(server_.started());
    HttpApi::hasCacheIp = false;
    HttpApi::ip.clear();
    // Built as an explicit array, so that the setting is a list of texts, the shape Endpoints
    // accepts.
    nlohmann::json sites = nlohmann::json::array();
    for (const char* page : {"/a.html", "/b.html", "/c.html", "/d.html"}) {
      server_.serve(page, "<html></html>");
      sites.push_back(server_.url(page));
    }
    setSettings({{"sdk", {{"serverInfo", {{"publicSites", sites}}}}}});
    start();
  }
  void TearDown() override {
    // The SDK is stopped before the kept address is cleared, so the clearing has the last word.
    quit();
    HttpApi::hasCacheIp = false;
    HttpApi::ip.clear();
  }

  template <class Condition>
  bool pumpUntil(Condition&& done) {
    // The namespace is needed: the plain name would find this member, which hides the free
    // function.
    return platform_testing::pumpUntil([this] { frame(); }, done);
  }

  LoopbackServer server_;
};

TEST_F(HttpApiOverTheFacade, FourSitesWithoutADateHeaderFail) {
  std::optional<std::string> error;
  bool succeeded = false;
  // Both callbacks are watched, so a success that should not happen ends the wait at once and is
  // then reported as such.
  HttpApi::GetServerInfo([&](const HttpApi::ServerInfo&) { succeeded = true; },
                         [&](const std::string& why) { error = why; });
  ASSERT_TRUE(pumpUntil([&] { return error || succeeded; }));
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(error, "header no  key:Date");
  // Each site is asked once and not tried again. This is checked before GetNTP, which may add
  // requests of its own.
  EXPECT_EQ(server_->requestCount(), 4u);

  std::optional<std::string> ntpError;
  // The time query hands on the same final error as the full record.
  HttpApi::GetNTP([](std::int64_t) {}, [&](const std::string& why) { ntpError = why; });
  ASSERT_TRUE(pumpUntil([&] { return ntpError.has_value(); }));
  EXPECT_EQ(ntpError, "header no  key:Date");
}

TEST_F(HttpApiOverTheFacade, AnOverseasBuildAnswersAnEmptyAddressWithoutAsking) {
  std::optional<std::string> address;
  // No frame runs before the check, so the answer has to come inside the call; the count of
  // requests proves that it came without the network.
  HttpApi::GetIp([&](const std::string& ip) { address = ip; }, nullptr);
  EXPECT_EQ(address, "") << "at once";
  EXPECT_EQ(server_->requestCount(), 0u);

  // Filled by hand, because an overseas build would not find an address itself. The kept one is
  // answered even here, so it is looked up before the build is considered.
  HttpApi::hasCacheIp = true;
  HttpApi::ip = "198.51.100.8";
  HttpApi::GetIp([&](const std::string& ip) { address = ip; }, nullptr);
  EXPECT_EQ(address, "198.51.100.8") << "a kept address comes first";
}

TEST_F(HttpApiOverTheFacade, ItsLinesGoThroughTheSdkDebugLog) {
  Quenor::QuenorSdk::LOG_MODE = true;
  bool done = false;
  // The success callback may be null; the failure one is what ends the wait, since these sites
  // send no Date header.
  HttpApi::GetServerInfo(nullptr, [&](const std::string&) { done = true; });
  ASSERT_TRUE(pumpUntil([&] { return done; }));
  const auto lines = debugLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[HttpApi] GetServerInfo.."), lines.end());
  // One line for each of the four sites. The page text is part of the line, so it has to match
  // what SetUp serves.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "TryGetServerInfo code=200, data=<html></html>"), 4);
}

}  // namespace
}  // namespace platform_testing
