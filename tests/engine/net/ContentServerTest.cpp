/*
 * Tests the local content server over real loopback connections. Requests are written by hand on a
 * raw socket, so odd paths reach the server exactly as typed, and small helpers split the answer
 * into status line and body. The fixture supplies a running server and its folder. Besides normal
 * delivery, the tests switch on its deliberate faults: short bodies, garbage, a fixed status and
 * answers that hang.
 */
#include "tools/content_server/ContentServer.h"

#include "NetTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

// Sends `request` as it is (no client-side path clean-up) and reads until the server closes.
std::string rawExchange(int port, const std::string& request) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return {};
  // recv gives up after five seconds without data, so a silent server cannot block a test for
  // ever; whatever came before that is still returned.
  timeval timeout{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Stays empty when connecting or sending fails, so callers see a missing status line and need no
  // separate error path.
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return answer;
}

std::string rawGet(int port, const std::string& target) {
  // Asking for the connection to be closed is what ends the reading loop promptly; on a connection
  // kept open it would wait for the timeout.
  return rawExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// Without a line break find() gives npos, and substr then returns the whole answer.
std::string statusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

std::string bodyOf(const std::string& answer) {
  const auto end = answer.find("\r\n\r\n");
  // The 4 skips the blank line that ends the headers. An answer cut off within its headers has no
  // body.
  return end == std::string::npos ? std::string{} : answer.substr(end + 4);
}

class ContentServerTest : public net_test::ServedFolder {};

TEST_F(ContentServerTest, ServesFilesOnAnEphemeralPort) {
  EXPECT_GT(server_->port(), 0);
  EXPECT_EQ(server_->baseUrl(), "http://127.0.0.1:" + std::to_string(server_->port()));
  const auto answer = rawGet(server_->port(), "/chart.json");
  EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
  EXPECT_NE(answer.find("Content-Type: application/json"), std::string::npos);
  EXPECT_EQ(bodyOf(answer), "{\"notes\":[]}");
  EXPECT_EQ(statusLine(rawGet(server_->port(), "/RKVL_Games")), "HTTP/1.1 404 Not Found");  // no listings
}

TEST_F(ContentServerTest, NeverServesAnythingOutsideTheRoot) {
  // The link lies inside the root but points outside it, so checking the path text alone would not
  // catch it.
  std::filesystem::create_symlink(dir_.path() / "secret.txt", root_ / "link.txt");
  // The targets climb out directly, through a real subfolder, with encoded dots, with encoded
  // slashes, with an encoded backslash and through the link.
  for (const char* target : {"/../secret.txt", "/RKVL_Games/../../secret.txt", "/%2e%2e/secret.txt",
                             "/RKVL_Games/..%2F..%2Fsecret.txt", "/..%5Csecret.txt", "/link.txt"}) {
    const auto answer = rawGet(server_->port(), target);
    EXPECT_EQ(answer.find("outside the root"), std::string::npos) << target;
    EXPECT_FALSE(statusLine(answer).ends_with("200 OK")) << target << ": " << statusLine(answer);
  }
}

TEST_F(ContentServerTest, CutsBodiesShortWhenAsked) {
  server_->setTruncate(true);
  const auto answer = rawGet(server_->port(), "/RKVL_Games/song.mp3");
  EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
  // The header still promises 1000 bytes while only 500 follow, which is how a client can notice
  // the broken transfer.
  EXPECT_NE(answer.find("Content-Length: 1000"), std::string::npos);
  EXPECT_EQ(bodyOf(answer).size(), 500u);
}

TEST_F(ContentServerTest, SendsGarbageOfTheSameLengthWhenAsked) {
  server_->setGarbage(true);
  const std::string body = bodyOf(rawGet(server_->port(), "/RKVL_Games/song.mp3"));
  const auto song = net_test::songBytes();
  // The length matches, so only a look at the content can reveal the damage.
  EXPECT_EQ(body.size(), song.size());
  EXPECT_NE(body, std::string(song.begin(), song.end()));
}

TEST_F(ContentServerTest, AnswersEverythingWithTheFixedStatus) {
  // The fixed status wins over the lookup, so an existing and a missing file get the same answer.
  server_->setStatus(503);
  EXPECT_EQ(statusLine(rawGet(server_->port(), "/chart.json")), "HTTP/1.1 503 Service Unavailable");
  EXPECT_EQ(statusLine(rawGet(server_->port(), "/missing")), "HTTP/1.1 503 Service Unavailable");
}

TEST_F(ContentServerTest, StopWakesAHangingAnswer) {
  server_->setHang(true);
  // The request needs its own thread because it blocks until the server lets go.
  std::thread caller([&] { rawGet(server_->port(), "/chart.json"); });
  // Waits until the request has arrived; stopping earlier would not test the wake-up.
  ASSERT_TRUE(net_test::waitUntil([&] { return server_->requestCount() == 1; }));
  server_->stop();  // would block for ever if the hanging handler were not woken
  caller.join();
  // A second stop() on a server that is already stopped must return as well.
  server_->stop();
}

TEST(ContentServer, RefusesARootThatIsNotAFolder) {
  // Construction accepts the bad path; the failure is reported by the return value of start().
  content_server::ContentServer server(content_server::Options{.root = "/no/such/folder"});
  EXPECT_FALSE(server.start());
}

}  // namespace
}  // namespace engine
