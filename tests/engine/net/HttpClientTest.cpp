/*
 * Drives the HTTP client against a content server on the loopback address and checks both what the
 * caller receives and what the server saw. A request goes out through send or get, its completion
 * waits in the main-thread queue, and the test thread runs it by draining that queue. Transport
 * failures and HTTP error statuses are kept apart: the first set transportFailed and an error
 * text, the second are complete exchanges with a status. Faults such as hanging or truncation are
 * switched on at the server before the request that should meet them.
 */
#include "engine/net/HttpClient.h"

#include "NetTestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;
using net_test::drainUntil;
using net_test::songBytes;

class HttpClientTest : public net_test::ServedFolder {
 protected:
  // Turns the callback interface into a blocking call: it sends, then drains queue_ on this thread
  // until the completion has filled result. If none comes within the drain limit, the test is
  // marked failed and an empty response is returned. A client passed in must have been built on
  // queue_, or its completion would not be run here.
  HttpResponse fetch(HttpRequest request, HttpClient* client = nullptr) {
    std::optional<HttpResponse> result;
    (client ? *client : client_).send(std::move(request), [&](HttpResponse response) { result = std::move(response); });
    EXPECT_TRUE(drainUntil(queue_, [&] { return result.has_value(); })) << "no completion";
    return result.value_or(HttpResponse{});
  }
  HttpResponse get(std::string target) {
    HttpRequest request;
    request.url = std::move(target);
    return fetch(std::move(request));
  }

  MainThreadQueue queue_;
  HttpClient client_{queue_};  // declared last: gone before the server stops
};

TEST_F(HttpClientTest, GetsAFileWithItsHeadersOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  std::optional<HttpResponse> result;
  client_.get(url("/RKVL_Games/song.mp3"), [&](HttpResponse response) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    result = std::move(response);
  });
  // An ASSERT, because the checks below dereference result, which is empty if no completion came.
  ASSERT_TRUE(drainUntil(queue_, [&] { return result.has_value(); }));
  EXPECT_TRUE(result->ok()) << result->error;
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, songBytes());
  EXPECT_EQ(result->headers.find("content-type"), "audio/mpeg");
  EXPECT_EQ(result->headers.find("CONTENT-LENGTH"), "1000");
  EXPECT_FALSE(result->headers.has("X-Not-Sent"));
  EXPECT_EQ(client_.inFlight(), 0u);
}

TEST_F(HttpClientTest, ReportsHttpErrorStatusesAsCompleteExchanges) {
  const auto missing = get(url("/RKVL_Games/missing.mp3"));
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.transportFailed);
  EXPECT_TRUE(missing.httpError());
  EXPECT_FALSE(missing.ok());

  server_->setStatus(500);
  const auto broken = get(url("/RKVL_Games/song.mp3"));
  EXPECT_EQ(broken.status, 500);
  EXPECT_TRUE(broken.httpError());
  EXPECT_EQ(broken.text(), "status 500\n");
}

TEST_F(HttpClientTest, TransportFailuresSayWhy) {
  // This second server is started only to get an address, then stopped, so that nothing listens
  // there when the client connects.
  content_server::ContentServer closed(content_server::Options{.root = root_});
  ASSERT_TRUE(closed.start());
  const std::string refused = closed.baseUrl() + "/chart.json";
  closed.stop();

  server_->setHang(true);
  HttpRequest hanging;
  hanging.url = url("/chart.json");
  // Far below the ten seconds that fetch waits, so the client's own time-out ends the request.
  hanging.totalTimeout = 200ms;

  // The three fetches run while this table is being built, and the server is still hanging then;
  // only the first one depends on that.
  const struct {
    const char* what;
    HttpResponse response;
    // A part of the message. Some parts lack their first letter, as in "onnect", so that a capital
    // or a small one matches.
    const char* mentions;
  } cases[] = {
      {"time-out", fetch(hanging), "timed out"},
      {"nothing listening", get(refused), "onnect"},
      {"unsupported scheme", get("ftp://127.0.0.1/chart.json"), "http or https"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.response.transportFailed) << c.what;
    EXPECT_FALSE(c.response.ok()) << c.what;
    EXPECT_NE(c.response.error.find(c.mentions), std::string::npos) << c.what << ": " << c.response.error;
  }
}

TEST_F(HttpClientTest, GivesUpOnAnIdleServer) {
  server_->setHang(true);
  HttpClient::Options options;
  // The hanging server sends nothing and the request sets no total time-out of its own, so this
  // limit of one second is what should end the transfer.
  options.lowSpeedTime = 1s;
  HttpClient idle(queue_, options);
  HttpRequest request;
  request.url = url("/chart.json");
  const auto response = fetch(request, &idle);
  EXPECT_TRUE(response.transportFailed);
  EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, ABodyCutShortIsATransportFailure) {
  server_->setTruncate(true);
  const auto response = get(url("/RKVL_Games/song.mp3"));
  EXPECT_TRUE(response.transportFailed);
  EXPECT_FALSE(response.ok());
  // Part of the body may have been delivered with the failure, so callers must go by ok() and not
  // by whether body holds something.
  EXPECT_LT(response.body.size(), songBytes().size());
}

TEST_F(HttpClientTest, RefusesABodyOverTheLimit) {
  HttpClient::Options options;
  // The song has 1000 bytes, ten times this limit.
  options.maxBodyBytes = 100;
  HttpClient small(queue_, options);
  HttpRequest request;
  request.url = url("/RKVL_Games/song.mp3");
  const auto response = fetch(request, &small);
  EXPECT_TRUE(response.transportFailed);
  EXPECT_NE(response.error.find("larger than 100"), std::string::npos) << response.error;
}

TEST_F(HttpClientTest, FollowsRedirectsUpToTheLimit) {
  server_->addRedirect("/old/song.mp3", "/RKVL_Games/song.mp3");
  const auto moved = get(url("/old/song.mp3"));
  EXPECT_TRUE(moved.ok()) << moved.error;
  EXPECT_EQ(moved.body, songBytes());
  EXPECT_EQ(moved.effectiveUrl, url("/RKVL_Games/song.mp3"));
  EXPECT_FALSE(moved.headers.has("Location"));  // the fields are the final answer's

  // A redirect to itself never reaches a final answer, so only the limit on redirects can end this
  // request.
  server_->addRedirect("/loop", "/loop");
  const auto looping = get(url("/loop"));
  EXPECT_TRUE(looping.transportFailed);
  EXPECT_NE(looping.error.find("edirect"), std::string::npos) << looping.error;
}

TEST_F(HttpClientTest, PostsBodyBytesAndRequestHeaders) {
  // Zeros, 0xFF and a line break would show up any handling of the body as text, such as cutting
  // at the first zero or translating line ends.
  const std::vector<std::uint8_t> body = {0, 1, 2, 0xFF, 0, '\r', '\n', 'x'};
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = url("/analytics");
  request.body = body;
  request.headers.add("X-Channel", "linux");
  request.headers.add("Content-Type", "application/octet-stream");
  const auto response = fetch(request);
  EXPECT_TRUE(response.ok()) << response.error;
  // The server sends a POST's body back, so this covers both directions; the check on seen[0]
  // covers the upload alone.
  EXPECT_EQ(response.body, body);

  const auto seen = server_->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/analytics");
  EXPECT_EQ(seen[0].body, std::string(body.begin(), body.end()));
  EXPECT_EQ(seen[0].header("x-channel"), "linux");

  request.body.clear();
  EXPECT_TRUE(fetch(request).ok());  // an empty POST is still a POST
  EXPECT_EQ(server_->requests().back().method, "POST");
}

TEST_F(HttpClientTest, RefusesHeadersThatCouldForgeOthers) {
  // One value with a line break that would begin a header of its own, one name with a space, and
  // one empty name.
  for (const HttpHeaders::Field& bad : {HttpHeaders::Field{"X-A", "1\r\nX-Injected: 2"},
                                        HttpHeaders::Field{"X A", "1"}, HttpHeaders::Field{"", "1"}}) {
    HttpRequest request;
    request.url = url("/chart.json");
    request.headers.add(bad.first, bad.second);
    const auto response = fetch(request);
    EXPECT_TRUE(response.transportFailed) << bad.first;
  }
  // The refusal comes before anything is sent: not one of the three requests reached the server.
  EXPECT_EQ(server_->requestCount(), 0u);
}

TEST_F(HttpClientTest, RunsRequestsConcurrently) {
  // Holds each answer back long enough for the requests to overlap; with instant answers they
  // might be served one by one.
  server_->setDelay(100ms);
  constexpr int kRequests = 6;
  // A plain int is enough, since the completions run on this thread, inside drainUntil.
  int finished = 0;
  for (int i = 0; i < kRequests; ++i)
    client_.get(url("/chart.json"), [&](HttpResponse response) {
      EXPECT_TRUE(response.ok()) << response.error;
      EXPECT_EQ(response.text(), "{\"notes\":[]}");
      ++finished;
    });
  EXPECT_EQ(client_.inFlight(), static_cast<size_t>(kRequests));
  ASSERT_TRUE(drainUntil(queue_, [&] { return finished == kRequests; }));
  // The bound is 2 and not 6, because how many requests meet at the server depends on timing.
  EXPECT_GE(server_->peakConcurrentRequests(), 2u);
}

TEST_F(HttpClientTest, ReadsALocalFileRequestThroughTheSameCompletion) {
  const auto path = (root_ / "RKVL_Games" / "song.mp3").string();
  HttpRequest local;
  local.url = path;
  // Reading from disk has to be asked for with this flag; the same path without it is refused, as
  // the next test checks.
  local.localFile = true;
  const auto response = fetch(local);
  EXPECT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.body, songBytes());
  EXPECT_EQ(server_->requestCount(), 0u);

  local.url = (root_ / "nope.mp3").string();
  const auto missing = fetch(local);
  EXPECT_TRUE(missing.transportFailed);
  EXPECT_NE(missing.error.find("nope.mp3"), std::string::npos);

  // Uses the path that exists, so the failure comes from the method and not from a missing file.
  HttpRequest post = local;
  post.method = HttpMethod::Post;
  post.url = path;
  EXPECT_TRUE(fetch(post).transportFailed);
}

// An address from a server or a table must never read the machine's files.
TEST_F(HttpClientTest, RefusesEveryAddressThatIsNotHttpOrHttps) {
  const auto path = (root_ / "RKVL_Games" / "song.mp3").string();
  const std::vector<std::string> targets = {path, "file://" + path, "FILE://" + path, "file://localhost" + path,
                                            "ftp://127.0.0.1/x", "gopher://127.0.0.1/x", "RKVL_Games/song.mp3"};
  for (const std::string& target : targets) {
    // A fresh capture for each target, so that each refusal must log its own warning.
    log::Capture capture(log::Level::Warn);
    const auto response = get(target);
    EXPECT_TRUE(response.transportFailed) << target;
    EXPECT_TRUE(response.body.empty()) << target;
    EXPECT_TRUE(capture.contains("only http and https")) << target;
  }
  EXPECT_EQ(server_->requestCount(), 0u);
  EXPECT_TRUE(get("HTTP://" + url("/RKVL_Games/song.mp3").substr(7)).ok()) << "the scheme is case-blind";
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
  server_->setHang(true);
  bool called = false;
  const auto hanging = client_.get(url("/chart.json"), [&](HttpResponse) { called = true; });
  // This one completes at once; cancel it while its completion waits in the queue.
  const auto queued = client_.get((root_ / "chart.json").string(), [&](HttpResponse) { called = true; });
  // Waits without draining: a drain here would run the queued completion before it could be
  // cancelled.
  ASSERT_TRUE(net_test::waitUntil([&] { return queue_.pending() > 0; }));
  client_.cancel(hanging);
  client_.cancel(queued);
  client_.cancel(queued);  // twice is harmless
  // Cancelling lowers the count at once, although the cancelled completion may still sit in the
  // queue.
  EXPECT_EQ(client_.inFlight(), 0u);
  queue_.drain();
  EXPECT_FALSE(called);
}

// A retry must not leave the transfer it gave up running until the idle limit.
TEST_F(HttpClientTest, CancellingEndsTheTransferItselfAndAKeptCancellerOutlivesTheClient) {
  server_->setHang(true);
  HttpClient::Options options;
  options.lowSpeedTime = 600s;  // only the cancel can end these
  HttpClient patient(queue_, options);
  bool called = false;
  const auto byId = patient.get(url("/chart.json"), [&](HttpResponse) { called = true; });
  const auto kept = patient.canceller(patient.get(url("/RKVL_Games/song.mp3"), [&](HttpResponse) { called = true; }));
  // transfers() counts transfers that are running, while inFlight() counts requests still owed a
  // completion. Both must have started, or the checks below would not show that a running transfer
  // is ended.
  ASSERT_TRUE(net_test::waitUntil([&] { return patient.transfers() == 2; }));

  patient.cancel(byId);
  // Polled, since the transfer may end a little after cancel returns.
  EXPECT_TRUE(net_test::waitUntil([&] { return patient.transfers() == 1; }));
  kept();
  EXPECT_TRUE(net_test::waitUntil([&] { return patient.transfers() == 0; }));
  EXPECT_EQ(patient.inFlight(), 0u);
  kept();  // twice is harmless
  queue_.drain();
  EXPECT_FALSE(called);

  // Declared outside the block, so that it outlives the client it was taken from.
  std::function<void()> orphan;
  {
    HttpClient shortLived(queue_, options);
    orphan = shortLived.canceller(shortLived.get(url("/chart.json"), [&](HttpResponse) { called = true; }));
  }
  orphan();  // the client is gone: nothing to do, nothing touched
  queue_.drain();
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsItsRequests) {
  server_->setHang(true);
  bool called = false;
  {
    HttpClient shortLived(queue_);
    shortLived.get(url("/chart.json"), [&](HttpResponse) { called = true; });
    // A bare path given to get is refused without a transfer, so its completion is soon waiting in
    // the queue while the first request still hangs.
    shortLived.get((root_ / "chart.json").string(), [&](HttpResponse) { called = true; });
    ASSERT_TRUE(net_test::waitUntil([&] { return queue_.pending() > 0; }));
    EXPECT_EQ(queue_.pending(), 1u);  // the file read's completion, waiting
  }
  // The completion is still queued although its client is gone; running it must not reach the
  // callback.
  queue_.drain();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
