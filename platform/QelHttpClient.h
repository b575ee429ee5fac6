#pragma once
// The SDK's HTTP runner: GET and POST with headers and a time-out, each run as a routine on
// this behaviour's object. The transfer itself goes through the World's engine::HttpClient
// (libcurl on a worker; the completion comes back on the main thread), and the routine hands
// the result to exactly one of the callbacks, in the routine phase of a later frame.
//
// A request still running when the object is destroyed is cancelled: neither callback runs.
// Main thread only.
#include "platform/HttpSuccessResult.h"

#include "engine/net/HttpClient.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <set>
#include <string>

namespace Quenor {

class QelHttpClient : public engine::Behaviour {
 public:
  using GetSuccess = std::function<void(const HttpGetSuccessResult&)>;
  using PostSuccess = std::function<void(const HttpPostSuccessResult&)>;
  using Fail = std::function<void(const std::string&)>;

  // A new object "QelHttpClient" with the client, in the current World; nullptr (logged) when
  // no World is current. The caller decides whether it survives scene loads.
  [[nodiscard]] static QelHttpClient* CreateInstance();

  // `header` fields are sent as given; `timeOut` (whole seconds) applies when it is at least 1.
  // A failure (no answer, time-out, an HTTP error status) calls `fail` with the error text.
  void Get(const std::string& url, GetSuccess success, Fail fail, const HttpHeaderMap& header = {},
           int timeOut = 0);
  // The body is `postData`'s UTF-8 bytes, sent as they are.
  void Post(const std::string& url, const std::string& postData, PostSuccess success, Fail fail,
            const HttpHeaderMap& header = {}, int timeOut = 0);

 protected:
  void onDestroy() override;

 private:
  using Finish = std::function<void(engine::HttpResponse)>;

  void start(engine::HttpRequest request, Finish finish, const Fail& fail);
  engine::Routine send(engine::HttpRequest request, Finish finish);
  engine::HttpClient& http();

  std::set<engine::HttpClient::RequestId> inFlight_;
};

}  // namespace Quenor
