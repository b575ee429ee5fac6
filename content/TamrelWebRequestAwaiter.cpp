/*
 * Carries one HTTP response from the client's completion callback to a single waiting
 * continuation. Send starts the request, finish stores the response and fires the continuation,
 * and abort drops continuation and transfer.
 */
#include "content/TamrelWebRequestAwaiter.h"

#include "engine/net/HttpClient.h"

#include <utility>

std::shared_ptr<WebRequestOperation> WebRequestOperation::Send(engine::HttpClient& http,
                                                               engine::HttpRequest request) {
  std::shared_ptr<WebRequestOperation> operation(new WebRequestOperation());
  const auto id =
      http.send(std::move(request), [operation](engine::HttpResponse response) { operation->finish(std::move(response)); });
  operation->cancel_ = http.canceller(id);
  return operation;
}

void WebRequestOperation::abort() {
  continuation_ = {};
  // Taking the function out first makes a second abort do nothing.
  if (auto cancel = std::exchange(cancel_, {})) cancel();
}

void WebRequestOperation::completed(std::function<void()> continuation) {
  if (done_) {
    if (continuation) continuation();
    return;
  }
  continuation_ = std::move(continuation);
}

void WebRequestOperation::finish(engine::HttpResponse response) {
  response_ = std::move(response);
  done_ = true;
  // done_ is already set and the member emptied before the call, so a continuation may subscribe
  // again and is answered at once.
  if (auto continuation = std::exchange(continuation_, {})) continuation();
}

void TamrelWebRequestAwaiter::OnCompleted(std::function<void()> continuation) const {
  if (_asyncOperation) _asyncOperation->completed(std::move(continuation));
}

engine::HttpResponse* TamrelWebRequestAwaiter::GetResult() const {
  return IsCompleted() ? &_asyncOperation->response() : nullptr;
}
