#pragma once
// The answer object: a behaviour on the scene object "(ondsdk_callback)", which the host's
// messages reach (engine/host/HostMessages.h). It reads each message and hands a record or the
// text to the handler the channel set with Initialize. Its lines go through the SDK debug log.
//
//   OnLoginSuc       {"userId", "username", "token", "userpic"}; empty or unreadable: no record
//   OnAdResult       {"eventType", "adType", "adId"}; unreadable: logged and dropped
//   OnRemoteResult   the remote configuration text as it is
//   OnInOutResult    any text (the app came back to the front)
//   OnSnapshotResult {"type", "code", "data"}; unreadable: logged and dropped
//   OnPadResult      {"code", "data"}; unreadable: logged and dropped
// Saved games and player names in OnSnapshotResult are shown only by their length.
#include "platform/ZorGoogleRecords.h"

#include "engine/host/HostMessages.h"
#include "engine/scene/Behaviour.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quenor {

class ZorGoogleCallback : public engine::Behaviour, public engine::HostMessageReceiver {
 public:
  using LoginHandler = std::function<void(const std::optional<ZorLoginResult>&)>;
  using AdHandler = std::function<void(const ZorAdResult&)>;
  using TextHandler = std::function<void(const std::string&)>;
  using SnapshotHandler = std::function<void(const ZorSnapshotResult&)>;
  // The texts of "code" and "data", nullopt when missing.
  using PadHandler = std::function<void(const std::optional<std::string>&, const std::optional<std::string>&)>;

  void Initialize(LoginHandler loginResult, AdHandler adResult, SnapshotHandler snapshotResult,
                  TextHandler remoteConfigResult, PadHandler reqAssetDeliveryResult, TextHandler onInoutResult);

  void onHostMessage(std::string_view method, std::string_view text) override;

  // Reading helpers over a JSON object. The value's text: a string as it is, a number or a
  // bool as written in JSON; nullopt for a missing key (or a null value).
  [[nodiscard]] static std::optional<std::string> ParseToString(const nlohmann::json& map, std::string_view key);
  // The value's text as a decimal integer; 0 when missing or not a number.
  [[nodiscard]] static int ParseToInt(const nlohmann::json& map, std::string_view key);
  // True exactly when the value's text, lower-cased, is "true".
  [[nodiscard]] static bool ParseToBool(const nlohmann::json& map, std::string_view key);

 private:
  void OnLoginSuc(std::string_view text);
  void OnAdResult(std::string_view text);
  void OnRemoteResult(std::string_view text);
  void OnInOutResult(std::string_view text);
  void OnSnapshotResult(std::string_view text);
  void OnPadResult(std::string_view text);

  LoginHandler _loginResult;
  LoginHandler _loginGoogleResult;  // kept for the host's older answer; never set
  AdHandler _adResult;
  SnapshotHandler _snapshotResult;
  TextHandler _remoteConfigResult;
  TextHandler _onInoutResult;
  PadHandler _requestAssetDeliveryResult;
};

}  // namespace Quenor
