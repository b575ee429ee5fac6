/*
 * Drives an HTTP client against the fixture's local server and checks what reaches its callbacks
 * and what the server saw. A typical test sets files or failure switches on the server, sends a
 * request whose success and fail callbacks write into one Outcome, then pumps the fixture until
 * one of them has run. The assertions then read that Outcome and, where the request itself
 * matters, the server's record of it. An Outcome has to outlive its request, because the callbacks
 * hold its address.
 */
#include "platform/QelHttpClient.h"

#include "PlatformNetFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform_testing {
namespace {

using Quenor::HttpGetSuccessResult;
using Quenor::HttpPostSuccessResult;
using Quenor::QelHttpClient;

// What one request answered, and how often each callback ran.
template <class Result>
struct Outcome {
  // Both optionals start empty and a callback fills just its own, so they show which of the two
  // ran.
  std::optional<Result> result;
  std::optional<std::string> error;
  // Shared by both callbacks: a success followed by a failure counts 2 and trips the check in
  // await().
  int calls = 0;

  // The lambda captures this, so the Outcome must not be moved or copied away while a request may
  // still answer.
  auto success() {
    return [this](const Result& r) {
      ++calls;
      result = r;
    };
  }
  auto fail() {
    return [this](const std::string& e) {
      ++calls;
      error = e;
    };
  }
};

class QelHttpClientTest : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    client_ = QelHttpClient::CreateInstance();
    // A fatal failure in SetUp keeps the test body from running, so the tests use client_ without
    // a null check.
    ASSERT_NE(client_, nullptr);
  }

  // Waits for the first callback, then pumps 20 ms more so that a wrong second one has time to
  // show. ASSERT_TRUE leaves this function alone, not the test, so callers still check the outcome
  // after a missing answer.
  template <class Result>
  void await(const Outcome<Result>& outcome) {
    ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; })) << "no answer";
    pumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(outcome.calls, 1) << "exactly one callback per request";
  }

  QelHttpClient* client_ = nullptr;
};

TEST_F(QelHttpClientTest, CreatesItsOwnObject) {
  EXPECT_EQ(client_->object().name(), "QelHttpClient");
}

TEST_F(QelHttpClientTest, GetSendsTheHeadersAndHandsBackBodyHeadersAndStatus) {
  serve("/RKVL_Games/info.json", "{\"ok\":true}");
  Outcome<HttpGetSuccessResult> outcome;
  client_->Get(url("/RKVL_Games/info.json"), outcome.success(), outcome.fail(),
               {{"X-Quenor-Token", "t-123"}, {"Accept", "application/json"}}, 5);
  await(outcome);

  ASSERT_TRUE(outcome.result) << outcome.error.value_or("");
  EXPECT_EQ(outcome.result->Data, "{\"ok\":true}");
  EXPECT_EQ(outcome.result->StatusCode, 200);
  EXPECT_EQ(Quenor::FindHeader(outcome.result->Header, "content-type"), "application/json");
  // The two lookups use lower and upper case to show that case is ignored; the body {"ok":true} is
  // 11 bytes long.
  EXPECT_EQ(Quenor::FindHeader(outcome.result->Header, "CONTENT-LENGTH"), "11");

  const auto requests = server_->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].header("x-quenor-token"), "t-123");
  EXPECT_EQ(requests[0].header("Accept"), "application/json");
}

TEST_F(QelHttpClientTest, PostSendsTheTextsUtf8BytesAsTheyAre) {
  // Mixes multi-byte characters, a line break, a tab and text after the closing brace, so
  // re-encoding or re-formatting the body as JSON would change the bytes.
  const std::string body = "{\"名字\":\"车\",\"n\":1}\n\ttail";
  Outcome<HttpPostSuccessResult> outcome;
  client_->Post(url("/echo"), body, outcome.success(), outcome.fail(), {{"Content-Type", "application/json"}}, 5);
  await(outcome);

  ASSERT_TRUE(outcome.result) << outcome.error.value_or("");
  // The POST result calls its status StateCode, where the GET result has StatusCode.
  EXPECT_EQ(outcome.result->StateCode, 200);
  EXPECT_EQ(outcome.result->Data, body) << "the server echoes what arrived";
  const auto requests = server_->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, body);
  EXPECT_EQ(requests[0].header("content-type"), "application/json");
}

TEST_F(QelHttpClientTest, ErrorStatusesAndBrokenExchangesCallFailOnly) {
  struct Case {
    const char* what;
    int status;  // the server's switch; 0 serves normally
    const char* path;
    const char* error;
  };
  // The expected error is the status line. For 418 it stops after the number, with no reason
  // phrase.
  const Case cases[] = {
      {"missing file", 0, "/RKVL_Games/missing.json", "HTTP/1.1 404 Not Found"},
      {"server error", 500, "/RKVL_Games/info.json", "HTTP/1.1 500 Internal Server Error"},
      {"unlisted status", 418, "/RKVL_Games/info.json", "HTTP/1.1 418"},
  };
  serve("/RKVL_Games/info.json", "{}");
  engine::log::Capture quiet(engine::log::Level::Warn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew for each row, so the status of the row before does not carry over.
    server_->setStatus(c.status);
    Outcome<HttpGetSuccessResult> get;
    client_->Get(url(c.path), get.success(), get.fail());
    await(get);
    EXPECT_FALSE(get.result);
    // Compares the optional itself, so a fail callback that did not run is caught here too.
    EXPECT_EQ(get.error, c.error);
  }

  // The table covers GET; this repeats the check for POST.
  server_->setStatus(503);
  Outcome<HttpPostSuccessResult> post;
  client_->Post(url("/echo"), "x", post.success(), post.fail());
  await(post);
  EXPECT_FALSE(post.result);
  EXPECT_EQ(post.error, "HTTP/1.1 503 Service Unavailable");
}

TEST_F(QelHttpClientTest, ATimeOutOfOneSecondEndsAHangingRequest) {
  server_->setHang(true);
  engine::log::Capture quiet(engine::log::Level::Warn);
  Outcome<HttpGetSuccessResult> outcome;
  const auto started = std::chrono::steady_clock::now();
  client_->Get(url("/RKVL_Games/info.json"), outcome.success(), outcome.fail(), {}, 1);
  await(outcome);
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(outcome.error);
  EXPECT_FALSE(outcome.result);
  EXPECT_NE(outcome.error->find("timed out"), std::string::npos) << *outcome.error;
  // The bound is well above the 1 s time-out to allow for a slow machine.
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(QelHttpClientTest, ARefusedConnectionFailsWithTheTransportsReason) {
  // Starting and stopping a second server yields an address with no listener behind it. Its
  // address is read while it still runs.
  content_server::ContentServer closed(content_server::Options{.root = root()});
  ASSERT_TRUE(closed.start());
  const std::string refused = closed.baseUrl() + "/x";
  closed.stop();
  engine::log::Capture quiet(engine::log::Level::Warn);
  Outcome<HttpGetSuccessResult> outcome;
  client_->Get(refused, outcome.success(), outcome.fail());
  await(outcome);
  ASSERT_TRUE(outcome.error);
  // The wording comes from the transport, so the test asks just for some text.
  EXPECT_FALSE(outcome.error->empty());
}

TEST_F(QelHttpClientTest, FailureLinesLeaveOutTheQueryAndTheUserPart) {
  serve("/RKVL_Games/info.json", "{}");
  server_->setStatus(403);
  engine::log::Capture lines(engine::log::Level::Warn);
  Outcome<HttpGetSuccessResult> outcome;
  const std::string base = server_->baseUrl();
  const std::string withSecrets = "http://user:pw@" + base.substr(std::string("http://").size()) +
                                  "/RKVL_Games/info.json?token=s3cr3t";
  client_->Get(withSecrets, outcome.success(), outcome.fail());
  await(outcome);
  // Without this check the loop below would pass on an empty log.
  ASSERT_FALSE(lines.lines().empty());
  for (const auto& line : lines.lines()) {
    EXPECT_EQ(line.message.find("s3cr3t"), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("pw@"), std::string::npos) << line.message;
  }
  EXPECT_NE(lines.lines().back().message.find("/RKVL_Games/info.json"), std::string::npos);
}

TEST_F(QelHttpClientTest, DestroyingTheClientDropsItsRequests) {
  // The delay keeps the request unanswered while the client is destroyed.
  server_->setDelay(std::chrono::milliseconds(200));
  serve("/RKVL_Games/info.json", "{}");
  Outcome<HttpGetSuccessResult> outcome;
  client_->Get(url("/RKVL_Games/info.json"), outcome.success(), outcome.fail());
  world().destroy(client_->object());
  frame();
  // Twice the server's delay, so an answer that was still going to be delivered would arrive
  // within the wait.
  pumpFor(std::chrono::milliseconds(400));
  EXPECT_EQ(outcome.calls, 0);
}

TEST_F(QelHttpClientTest, AnInactiveClientFailsAtOnce) {
  client_->object().setActive(false);
  Outcome<HttpGetSuccessResult> outcome;
  engine::log::Capture quiet(engine::log::Level::Warn);
  client_->Get(url("/RKVL_Games/info.json"), outcome.success(), outcome.fail());
  // Nothing is pumped before this check: the fail callback runs inside Get().
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.error);
  EXPECT_EQ(server_->requestCount(), 0u);
}

TEST_F(QelHttpClientTest, NullCallbacksAreSkipped) {
  serve("/RKVL_Games/info.json", "{}");
  // One file exists and the other does not, so both the null success and the null fail path are
  // taken.
  client_->Get(url("/RKVL_Games/info.json"), nullptr, nullptr);
  client_->Get(url("/RKVL_Games/missing.json"), nullptr, nullptr);
  engine::log::Capture quiet(engine::log::Level::Warn);
  ASSERT_TRUE(pumpUntil([&] { return server_->requestCount() == 2; }));
  // The server has counted both requests by now; the extra time lets the answers travel back to
  // the client, where the null callbacks would be called.
  pumpFor(std::chrono::milliseconds(50));
}

}  // namespace
}  // namespace platform_testing
