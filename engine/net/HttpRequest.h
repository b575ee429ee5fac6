#pragma once
// One HTTP exchange: what to send and what came back.
#include "engine/net/HttpHeaders.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  // http:// or https:// (anything else is refused); with localFile, a path on disk instead.
  std::string url;
  // Reads `url` as a file the game wrote itself (the download cache). Never set it for an
  // address that came from outside: a server or a table could then read any file.
  bool localFile = false;
  HttpHeaders headers;
  std::vector<std::uint8_t> body;  // sent with Post
  // Per-request overrides of the client's time-outs.
  std::optional<std::chrono::milliseconds> connectTimeout;
  std::optional<std::chrono::milliseconds> totalTimeout;
};

struct HttpResponse {
  // The last response's status (after redirects); 200 for a file read; 0 when nothing came.
  int status = 0;
  std::vector<std::uint8_t> body;
  HttpHeaders headers;  // of the last response
  // True when the exchange did not complete: no connection, time-out, a body cut short,
  // a bad request, a missing file. `error` says why.
  bool transportFailed = false;
  std::string error;
  std::string effectiveUrl;  // where the body came from, after redirects

  // A complete exchange with a 2xx status.
  [[nodiscard]] bool ok() const { return !transportFailed && status >= 200 && status < 300; }
  // An HTTP error status (4xx, 5xx) on an otherwise complete exchange.
  [[nodiscard]] bool httpError() const { return !transportFailed && status >= 400; }
  [[nodiscard]] std::string text() const { return {body.begin(), body.end()}; }
};

}  // namespace engine
