#pragma once
// A small HTTP server for the game's downloadable content, bound to 127.0.0.1 only. It serves
// the files under a root folder (never anything outside it) and has switches that make it
// misbehave the way real networks do: a delay before every answer, a fixed error status, bodies
// cut short (a Content-Length larger than what is sent, then the connection closes), garbage
// bodies, and never answering. The switches can be flipped while it runs.
//
// POST answers 200 with the request body echoed back. Requests are recorded so tests can see
// what arrived.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace content_server {

struct Options {
  std::filesystem::path root;
  int port = 0;  // 0: any free port (see ContentServer::port)
  std::chrono::milliseconds delay{0};
  int status = 0;  // 0: serve normally; otherwise answer everything with this status
  bool truncate = false;
  bool garbage = false;
  bool hang = false;
};

struct RecordedRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // First header with this name, case-insensitive; empty when absent.
  [[nodiscard]] std::string header(std::string_view name) const;
};

class ContentServer {
 public:
  explicit ContentServer(Options options);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds and starts serving on a thread of its own; false (logged) when the port is taken or
  // the root is not a folder.
  [[nodiscard]] bool start();
  // Wakes every delayed or hanging answer, then closes the listener and joins. Idempotent.
  void stop();

  [[nodiscard]] int port() const;
  [[nodiscard]] std::string baseUrl() const;  // "http://127.0.0.1:PORT"

  void setDelay(std::chrono::milliseconds delay);
  void setStatus(int status);
  void setTruncate(bool on);
  void setGarbage(bool on);
  void setHang(bool on);
  // A GET of `from` answers 302 with Location `to`.
  void addRedirect(std::string from, std::string to);

  [[nodiscard]] size_t requestCount() const;
  // The most requests that were being answered at the same moment.
  [[nodiscard]] size_t peakConcurrentRequests() const;
  [[nodiscard]] std::vector<RecordedRequest> requests() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace content_server
