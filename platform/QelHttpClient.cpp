/*
 * Runs GET and POST requests as routines and turns their outcomes into callbacks. Get and Post
 * build a request and a finishing function that sorts the response into success or failure; start
 * launches send, which passes the request to the World's HTTP client, waits until the answer is in
 * a shared slot and then runs the finishing function. send keeps the request's id in inFlight_
 * while it waits, and onDestroy cancels whatever ids remain there.
 */
#include "platform/QelHttpClient.h"

#include "core/GameContext.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <chrono>
#include <map>
#include <optional>

namespace Quenor {
namespace {

constexpr std::string_view kChannel = "sdk";

// What the platform's web request reports for an error status.
std::string statusError(int status) {
  static const std::map<int, std::string_view> kReasons = {
      {400, "Bad Request"}, {401, "Unauthorized"},       {403, "Forbidden"},         {404, "Not Found"},
      {405, "Method Not Allowed"}, {408, "Request Timeout"}, {429, "Too Many Requests"}, {500, "Internal Server Error"},
      {502, "Bad Gateway"},  {503, "Service Unavailable"}, {504, "Gateway Timeout"}};
  const auto reason = kReasons.find(status);
  // A status without a row still yields a text: 418 gives "HTTP/1.1 418", while 404 gives
  // "HTTP/1.1 404 Not Found".
  if (reason == kReasons.end()) return fmt::format("HTTP/1.1 {}", status);
  return fmt::format("HTTP/1.1 {} {}", status, reason->second);
}

// The address without its query, fragment and user part: those may carry tokens.
std::string redactedUrl(std::string_view url) {
  // With no '?' or '#', find_first_of returns npos and substr keeps the whole text. For
  // "u:p@host/a?x=1" the cut leaves "u:p@host/a"; the '@' at 3 comes before the '/' at 8, so the
  // result is "host/a?…".
  std::string_view shown = url.substr(0, url.find_first_of("?#"));
  const size_t scheme = shown.find("://");
  const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  const size_t at = shown.find('@', hostStart);
  const size_t slash = shown.find('/', hostStart);
  std::string out;
  if (at != std::string_view::npos && (slash == std::string_view::npos || at < slash)) {
    out = std::string(shown.substr(0, hostStart)) + std::string(shown.substr(at + 1));
  } else {
    out = std::string(shown);
  }
  if (shown.size() < url.size()) out += "?…";
  return out;
}

engine::HttpRequest makeRequest(engine::HttpMethod method, const std::string& url, const HttpHeaderMap& header,
                                int timeOut) {
  engine::HttpRequest request;
  request.method = method;
  request.url = url;
  for (const auto& [name, value] : header) request.headers.add(name, value);
  // Zero or a negative value leaves totalTimeout as HttpRequest sets it.
  if (timeOut >= 1) request.totalTimeout = std::chrono::seconds(timeOut);
  return request;
}

// An error status or a broken exchange; std::nullopt for a response the caller gets.
std::optional<std::string> failureText(const engine::HttpResponse& response) {
  // A failed transfer is decided before the status is looked at, and an empty error text is
  // replaced so that the caller gets a reason. A status below 400 counts as an answer: a 304 goes
  // to the success callback.
  if (response.transportFailed) return response.error.empty() ? std::string("request failed") : response.error;
  if (response.status >= 400) return statusError(response.status);
  return std::nullopt;
}

HttpHeaderMap headerMap(const engine::HttpHeaders& headers) {
  HttpHeaderMap map;
  for (const auto& [name, value] : headers.fields()) map.emplace(name, value);  // the first of a repeated name
  return map;
}

}  // namespace

QelHttpClient* QelHttpClient::CreateInstance() {
  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error(kChannel, "QelHttpClient: no current World");
    return nullptr;
  }
  return &world->createObject("QelHttpClient").addComponent<QelHttpClient>();
}

void QelHttpClient::Get(const std::string& url, GetSuccess success, Fail fail, const HttpHeaderMap& header,
                        int timeOut) {
  const std::string shown = redactedUrl(url);
  // fail is copied into the lambda, not moved, because start needs it too, for the case where the
  // routine cannot run and the lambda is not called. success has one user and is moved.
  start(makeRequest(engine::HttpMethod::Get, url, header, timeOut),
        [success = std::move(success), fail, shown](engine::HttpResponse response) {
          if (const auto error = failureText(response)) {
            engine::log::warn(kChannel, "[QelHttpClient] GET {} failed: {}", shown, *error);
            if (fail) fail(*error);
            return;
          }
          if (success) success(HttpGetSuccessResult{response.text(), headerMap(response.headers), response.status});
        },
        fail);
}

void QelHttpClient::Post(const std::string& url, const std::string& postData, PostSuccess success, Fail fail,
                         const HttpHeaderMap& header, int timeOut) {
  const std::string shown = redactedUrl(url);
  engine::HttpRequest request = makeRequest(engine::HttpMethod::Post, url, header, timeOut);
  request.body.assign(postData.begin(), postData.end());
  start(std::move(request),
        [success = std::move(success), fail, shown](engine::HttpResponse response) {
          if (const auto error = failureText(response)) {
            engine::log::warn(kChannel, "[QelHttpClient] POST {} failed: {}", shown, *error);
            if (fail) fail(*error);
            return;
          }
          if (success) success(HttpPostSuccessResult{response.text(), headerMap(response.headers), response.status});
        },
        fail);
}

void QelHttpClient::start(engine::HttpRequest request, Finish finish, const Fail& fail) {
  if (!startRoutine(send(std::move(request), std::move(finish)))) {
    // An inactive client cannot run the routine; say so instead of never answering.
    if (fail) fail("QelHttpClient is inactive");
  }
}

// Both parameters are taken by value so that they live in the coroutine's frame across the wait; a
// reference could outlive what it names.
engine::Routine QelHttpClient::send(engine::HttpRequest request, Finish finish) {
  // The answer lands in a slot the routine polls, so a routine that dies early leaves nothing
  // dangling behind in the client's callback.
  auto answer = std::make_shared<std::optional<engine::HttpResponse>>();
  const auto id = http().send(std::move(request), [answer](engine::HttpResponse response) { *answer = std::move(response); });
  inFlight_.insert(id);
  // The predicate holds a plain pointer: GCC 12 destroys temporaries of a co_await expression
  // twice, which would drop a captured shared_ptr's count below its real holders.
  const std::optional<engine::HttpResponse>* slot = answer.get();
  co_await engine::wait::until([slot] { return slot->has_value(); });
  // The id goes before finish runs the caller's code: if that code destroys this client, onDestroy
  // must not cancel a request that is already answered.
  inFlight_.erase(id);
  finish(std::move(**answer));
}

engine::HttpClient& QelHttpClient::http() {
  engine::World& owner = world();
  if (engine::HttpClient* existing = owner.service<engine::HttpClient>()) return *existing;
  return owner.addService<engine::HttpClient>(owner.mainThread());
}

void QelHttpClient::onDestroy() {
  // Looks the service up directly because http() would add a new client when there is none, just
  // to cancel nothing.
  if (engine::HttpClient* client = world().service<engine::HttpClient>()) {
    for (const auto id : inFlight_) client->cancel(id);
  }
  inFlight_.clear();
}

}  // namespace Quenor
