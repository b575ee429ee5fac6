#pragma once
// GET and POST over libcurl, run on one worker thread (curl's multi interface, so many
// requests proceed at once). Every completion, success or failure, is posted to the
// MainThreadQueue and its callback runs there, never on the worker.
//
// Only http and https are fetched; any other address is refused (logged, a failed response).
// A request marked localFile is read from disk on the worker and comes back through the same
// path (status 200), which is how cache hits are served.
//
// cancel(id) and destroying the client both guarantee that the callback is not called, even
// when its completion is already waiting in the queue. Redirects are followed (http and https
// only, up to maxRedirects). The queue must outlive the client. Call from the main thread.
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpRequest.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpClient {
 public:
  struct Options {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{0};  // 0: no limit (large songs on slow links)
    // Idle time-out: give up when fewer than lowSpeedBytesPerSecond arrive for this long.
    std::chrono::seconds lowSpeedTime{30};
    long lowSpeedBytesPerSecond = 1;
    long maxRedirects = 5;
    // A body beyond this is refused (a broken or hostile server cannot exhaust memory).
    std::uint64_t maxBodyBytes = 256ull << 20;
    std::string userAgent = "lanebeat";
  };

  using RequestId = std::uint64_t;
  using Done = std::function<void(HttpResponse)>;

  explicit HttpClient(MainThreadQueue& queue);
  HttpClient(MainThreadQueue& queue, Options options);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  RequestId send(HttpRequest request, Done done);
  RequestId get(std::string url, Done done, HttpHeaders headers = {});
  RequestId post(std::string url, std::vector<std::uint8_t> body, Done done, HttpHeaders headers = {});

  // The request's callback will not run; an unfinished transfer is dropped (its connection
  // closed) at once, not at a time-out.
  void cancel(RequestId id);
  // cancel(id) for later: safe to keep and call after the client is gone (it then does
  // nothing). Main thread.
  [[nodiscard]] std::function<void()> canceller(RequestId id) const;

  // Requests whose callback has neither run nor been cancelled.
  [[nodiscard]] size_t inFlight() const;
  // Transfers on the wire now; a cancelled one counts until the worker has dropped it.
  [[nodiscard]] size_t transfers() const;

 private:
  struct Shared;
  struct Worker;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
