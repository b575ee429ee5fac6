#pragma once
// A web request in flight and the awaiter a task-style operation uses to wait for it:
//   auto operation = WebRequestOperation::Send(http, std::move(request));
//   auto awaiter = ExtensionMethods::GetAwaiter(operation);
//   awaiter.OnCompleted([awaiter] { engine::HttpResponse* r = awaiter.GetResult(); ... });
// The operation completes on the main thread (the HTTP client posts every completion there);
// OnCompleted on an operation that is already done continues at once. The HTTP client keeps the
// operation alive until its response is in; a continuation should hold it weakly. Main thread
// only.
#include "engine/net/HttpRequest.h"

#include <functional>
#include <memory>

namespace engine {
class HttpClient;
}

class WebRequestOperation {
 public:
  [[nodiscard]] static std::shared_ptr<WebRequestOperation> Send(engine::HttpClient& http,
                                                                 engine::HttpRequest request);
  WebRequestOperation(const WebRequestOperation&) = delete;
  WebRequestOperation& operator=(const WebRequestOperation&) = delete;

  [[nodiscard]] bool isDone() const { return done_; }
  [[nodiscard]] engine::HttpResponse& response() { return response_; }
  // Runs once the response is in (at once when it already is). One subscriber at a time.
  void completed(std::function<void()> continuation);
  // Gives the request up: the transfer is dropped and the operation never completes.
  void abort();

 private:
  WebRequestOperation() = default;
  void finish(engine::HttpResponse response);

  bool done_ = false;
  engine::HttpResponse response_;
  std::function<void()> continuation_;
  std::function<void()> cancel_;  // the HTTP client's, safe after the client is gone
};

struct TamrelWebRequestAwaiter {
  std::shared_ptr<WebRequestOperation> _asyncOperation;

  [[nodiscard]] bool IsCompleted() const { return _asyncOperation && _asyncOperation->isDone(); }
  void OnCompleted(std::function<void()> continuation) const;
  // The finished request's response; nullptr before completion.
  [[nodiscard]] engine::HttpResponse* GetResult() const;
};

class ExtensionMethods {
 public:
  ExtensionMethods() = delete;
  [[nodiscard]] static TamrelWebRequestAwaiter GetAwaiter(std::shared_ptr<WebRequestOperation> operation) {
    return TamrelWebRequestAwaiter{std::move(operation)};
  }
};
