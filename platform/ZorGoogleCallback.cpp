/*
 * Receives the host's messages by name, parses them and passes the results to handlers set by
 * Initialize. onHostMessage picks the method; that method logs the text, reads the JSON where it
 * needs to and calls its handler directly, before returning to the host. Initialize must come
 * before the first message, because an answer without a handler is logged and then lost. Sign-in
 * reports a bad answer to its handler, whereas the ad, snapshot and pad answers are dropped.
 */
#include "platform/ZorGoogleCallback.h"

#include "platform/QuenorSdk.h"
#include "platform/SdkRedact.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Quenor {
namespace {

void say(const std::string& text) { QuenorSdk::Log(text); }

// A JSON object, or nullopt with the reason.
std::optional<nlohmann::json> readObject(std::string_view text, std::string& error) {
  // Parsing without exceptions gives a discarded value for bad text, so host input cannot throw
  // from here. The error text is written only when nullopt is returned.
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

void ZorGoogleCallback::Initialize(LoginHandler loginResult, AdHandler adResult, SnapshotHandler snapshotResult,
                                   TextHandler remoteConfigResult, PadHandler reqAssetDeliveryResult,
                                   TextHandler onInoutResult) {
  // All six handlers are replaced together; an empty argument switches that kind of answer off.
  _loginResult = std::move(loginResult);
  _adResult = std::move(adResult);
  _snapshotResult = std::move(snapshotResult);
  _remoteConfigResult = std::move(remoteConfigResult);
  _requestAssetDeliveryResult = std::move(reqAssetDeliveryResult);
  _onInoutResult = std::move(onInoutResult);
}

void ZorGoogleCallback::onHostMessage(std::string_view method, std::string_view text) {
  // Names must match exactly, including case and the shortened "Suc".
  if (method == "OnLoginSuc") {
    OnLoginSuc(text);
  } else if (method == "OnAdResult") {
    OnAdResult(text);
  } else if (method == "OnRemoteResult") {
    OnRemoteResult(text);
  } else if (method == "OnInOutResult") {
    OnInOutResult(text);
  } else if (method == "OnSnapshotResult") {
    OnSnapshotResult(text);
  } else if (method == "OnPadResult") {
    OnPadResult(text);
  } else {
    engine::log::warn("sdk", "(ondsdk_callback): unknown host message {}; dropped", method);
  }
}

std::optional<std::string> ZorGoogleCallback::ParseToString(const nlohmann::json& map, std::string_view key) {
  if (!map.is_object()) return std::nullopt;
  const auto it = map.find(key);
  // An absent member and a JSON null look the same to callers, while an empty string remains a
  // value.
  if (it == map.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // Other kinds come back as their JSON text: 42 gives "42", true gives "true". This lets
  // ParseToInt and ParseToBool accept both quoted and bare values.
  return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int ZorGoogleCallback::ParseToInt(const nlohmann::json& map, std::string_view key) {
  const auto text = ParseToString(map, key);
  if (!text) return 0;
  int value = 0;
  const char* begin = text->data();
  const char* end = begin + text->size();
  // from_chars does not accept a leading plus, so it is stepped over: "+5" reads as 5.
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must be a number that fits an int. "12a", "3.0", an empty text and 3000000000
  // all give 0, so callers cannot tell these from a real 0.
  return ec == std::errc() && ptr == end ? value : 0;
}

bool ZorGoogleCallback::ParseToBool(const nlohmann::json& map, std::string_view key) {
  auto text = ParseToString(map, key);
  if (!text) return false;
  std::transform(text->begin(), text->end(), text->begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Only the word counts, in any case: "TRUE" and a bare true pass, while 1 and "yes" are false.
  return *text == "true";
}

void ZorGoogleCallback::OnLoginSuc(std::string_view text) {
  // The answer carries the sign-in token: it is never logged in the clear.
  say("OnLoginSuc " + (text.empty() ? std::string() : SdkRedact::JsonField(text, "token")));
  // Stays empty for an empty or unreadable answer, which is how the handler learns that sign-in
  // failed.
  std::optional<ZorLoginResult> record;
  if (!text.empty()) {
    std::string error;
    if (const auto map = readObject(text, error)) {
      // A JSON object without the expected members still makes a record, with those fields
      // nullopt, so the handler must check them.
      record = ZorLoginResult{ParseToString(*map, "userId"), ParseToString(*map, "username"),
                              ParseToString(*map, "token"), ParseToString(*map, "userpic")};
    } else {
      engine::log::warn("sdk", "OnLoginSuc answer is {}; sign-in counts as failed", error);
    }
  }
  // Called on failure too, so that whoever waits for the sign-in gets an answer.
  if (_loginResult) _loginResult(record);
}

void ZorGoogleCallback::OnAdResult(std::string_view text) {
  say("OnAdResult " + std::string(text));
  std::string error;
  const auto map = readObject(text, error);
  if (!map) {
    say("OnAdResult  error :" + error);
    engine::log::warn("sdk", "OnAdResult answer is {}; dropped", error);
    return;
  }
  const ZorAdResult record{ParseToString(*map, "adType"), ParseToString(*map, "eventType"), ParseToString(*map, "adId")};
  if (_adResult) _adResult(record);
}

void ZorGoogleCallback::OnRemoteResult(std::string_view text) {
  say("OnRemoteResult " + std::string(text));
  // The text is passed on unparsed, even when empty; reading it is the handler's work.
  if (_remoteConfigResult) _remoteConfigResult(std::string(text));
}

void ZorGoogleCallback::OnInOutResult(std::string_view text) {
  say("OnInOutResult ext: " + std::string(text));
  if (!_onInoutResult) return;
  // This is the one handler call guarded here: a std::exception from it is logged and goes no
  // further. Exceptions from the other handlers pass through to the caller of onHostMessage.
  try {
    _onInoutResult(std::string(text));
  } catch (const std::exception& error) {
    say(std::string("OnInOutResult error: ") + error.what());
    engine::log::error("sdk", "OnInOutResult handler failed: {}", error.what());
  }
}

void ZorGoogleCallback::OnSnapshotResult(std::string_view text) {
  // The saved data is masked in the log, while the handler below gets it in full.
  say("OnSnapshotResult " + SdkRedact::JsonField(text, "data"));
  std::string error;
  const auto map = readObject(text, error);
  if (!map) {
    say("OnSnapshotResult error: " + error);
    engine::log::warn("sdk", "OnSnapshotResult answer is {}; dropped", error);
    return;
  }
  // Missing members become empty texts here, unlike the sign-in and ad records, which keep them as
  // nullopt.
  const ZorSnapshotResult record{ParseToString(*map, "type").value_or(""), ParseToString(*map, "code").value_or(""),
                                 ParseToString(*map, "data").value_or("")};
  if (_snapshotResult) _snapshotResult(record);
}

void ZorGoogleCallback::OnPadResult(std::string_view text) {
  say("OnPadResult json: " + std::string(text));
  std::string error;
  const auto map = readObject(text, error);
  if (!map) {
    say("OnPadResult error: " + error);
    engine::log::warn("sdk", "OnPadResult answer is {}; dropped", error);
    return;
  }
  // The code is handed over as text, so a numeric 3 arrives as "3"; either value is nullopt if
  // absent.
  if (_requestAssetDeliveryResult) _requestAssetDeliveryResult(ParseToString(*map, "code"), ParseToString(*map, "data"));
}

}  // namespace Quenor
