// ZorGoogleSdk: game services, push, cross promotion, new version, privacy and settings pages,
// device information and asset delivery. Every host call here is guarded: a failure is logged
// and the operation answers its default or failure callback.
#include "platform/ZorGoogleSdk.h"

#include "platform/PadAssetCopy.h"
#include "platform/QelJson.h"
#include "platform/QuenorSdk.h"
#include "platform/SdkRecordsJson.h"
#include "platform/SdkRedact.h"
#include "platform/Settle.h"

#include "core/GameContext.h"
#include "core/util/FileTasks.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace Quenor {
namespace {

// Runs one host call; a failure is logged and its message returned, never raised.
template <class F>
std::optional<std::string> HostFailure(std::string_view operation, F&& call) {
  // The result reads as "did it fail": nullopt means the call went through, so `if
  // (HostFailure(...))` is the error branch. An exception whose text is empty still counts as a
  // failure, because the optional is then engaged with an empty string. Callers that have nothing
  // to answer discard the result with a void cast and rely on the warning logged here.
  try {
    call();
    return std::nullopt;
  } catch (const std::exception& error) {
    engine::log::warn("sdk", "[ZorGoogleSdk] {}: host call failed: {}", operation, error.what());
    return std::string(error.what());
  }
}

// The answer of one host query, or `fallback` when the call fails.
template <class R, class F>
R HostAnswer(std::string_view operation, R fallback, F&& call) {
  R answer = fallback;
  // The host's value reaches `answer` only if the call returns. On an exception the caller gets
  // the fallback, so a false or an empty string from these queries can mean either the host's own
  // answer or a failed call; the warning in the log tells them apart.
  if (HostFailure(operation, [&] { answer = call(); })) return fallback;
  return answer;
}

// A game-service result that failed with `code` and `message`, its other texts empty.
template <class R>
R Failed(GooglePlayGameCode code, const std::string& message) {
  R result;
  result.code = code;
  result.failMsg = message;
  return result;
}

// A game-service request: its callback waits in `field`, and a failing call answers it at once.
template <class R>
void Request(Callback<const R&>& field, Callback<const R&> callback, GooglePlayGameCode failCode,
             std::string_view operation, const std::function<void()>& call) {
  // The callback is stored before the host is called, so an answer that arrives while the call is
  // still running already finds it. There is one slot for each kind of request, and a newer
  // request takes the place of a callback still waiting there.
  field = std::move(callback);
  // Only a call that fails outright is settled here, with the exception's text as failMsg. After a
  // successful call the slot stays filled until OnSnapshotResult delivers the host's answer.
  if (const auto error = HostFailure(operation, call)) Settle(field, Failed<R>(failCode, *error));
}

// The message's code: decimal text (surrounding spaces and a sign allowed), as a 32-bit integer.
GooglePlayGameCode ParseCode(const std::string& text) {
  // Finds the first and last characters that are neither space nor tab. Text made only of those,
  // or empty text, leaves `first` at npos and falls through to the throw.
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  std::int32_t value = 0;
  if (first != std::string::npos) {
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand:
    // "+12" gives 12. The test on the next character keeps "+-5" from being read as -5, and a lone
    // "+" stays in place and fails to parse.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Both conditions are needed: `ec` catches text without digits and values beyond 32 bits,
    // while `ptr == end` rejects trailing characters, so "12x" throws instead of giving 12. The
    // cast does not check that the number is a named enum value.
    if (ec == std::errc() && ptr == end) return static_cast<GooglePlayGameCode>(value);
  }
  throw std::invalid_argument("code \"" + text + "\" is not a decimal integer");
}

nlohmann::json ParseObject(const std::string& text) {
  // Malformed text throws from the parser and a well-formed non-object throws on the next line.
  // Both derive from std::exception, so Answer turns either one into the request's failure result.
  auto parsed = nlohmann::json::parse(text);
  if (!parsed.is_object()) throw std::invalid_argument("data is not a JSON object");
  return parsed;
}

// A value of another JSON type becomes an empty string; the type test keeps get<std::string>()
// from throwing on it.
std::string TextOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// The value when it is a JSON integer that fits 32 bits.
std::optional<std::int32_t> Int32Of(const nlohmann::json& value) {
  // The unsigned test has to come first, because is_number_integer() is true for unsigned values
  // too. Comparing before the cast stops wrap-around: 4294967297 gives nullopt, where a plain cast
  // would give 1. Floating-point numbers such as 1.0, booleans and numeric strings match neither
  // branch and also give nullopt.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return static_cast<std::int32_t>(n);
  } else if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(n);
    }
  }
  return std::nullopt;
}

}  // namespace

// --- Play Games ----------------------------------------------------------------------------

void ZorGoogleSdk::LoginGooglePlayGame(Callback<const LoginGooglePlayGameResult&> callback) {
  Log("LoginGooglePlayGame");
  // LoginNot doubles as the failure code when the host call itself throws, here and in the two
  // snapshot requests below. A receiver can tell the cases apart only by failMsg.
  Request(_loginGooglePlayGameCallback, std::move(callback), GooglePlayGameCode::LoginNot, "LoginGooglePlayGame",
          [&] { TamrelPlayerJava->Call("loginGooglePlayGame"); });
}

void ZorGoogleSdk::LoadSnapshot(Callback<const LoadSnapshotResult&> callback) {
  Log("LoadSnapshot");
  Request(_loadSnapshotCallback, std::move(callback), GooglePlayGameCode::LoginNot, "LoadSnapshot",
          [&] { TamrelPlayerJava->Call("loadSnapshot"); });
}

void ZorGoogleSdk::SaveSnapshot(const std::string& data, Callback<const SaveSnapshotResult&> callback) {
  Log("SaveSnapshot");
  Request(_saveSnapshotCallback, std::move(callback), GooglePlayGameCode::LoginNot, "SaveSnapshot",
          [&] { TamrelPlayerJava->Call("saveSnapshot", data); });
}

void ZorGoogleSdk::SubmitScore(const std::string& leaderboardId, std::int64_t score) {
  // The score is handed over as decimal text and not as a number, and no callback is kept: a
  // failed submission shows up only in the log.
  Log(fmt::format("SubmitScore leaderboardId={0} ,score={1}", leaderboardId, score));
  (void)HostFailure("SubmitScore", [&] { TamrelPlayerJava->Call("submitScore", leaderboardId, std::to_string(score)); });
}

void ZorGoogleSdk::ShowLeaderboard(const std::string& leaderboardId) {
  Log("ShowLeaderboard leaderboardId=" + leaderboardId);
  (void)HostFailure("ShowLeaderboard", [&] { TamrelPlayerJava->Call("showLeaderboard", leaderboardId); });
}

void ZorGoogleSdk::LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                                     LeaderboardCollection leaderboardCollection,
                                                     Callback<const CurrentPlayerLeaderboardScoreLoadResult&> callback) {
  Log(fmt::format("loadCurrentPlayerLeaderboardScore leaderboardId={0} span={1} leaderboardCollection={2}", leaderboardId,
                  EnumName(span), EnumName(leaderboardCollection)));
  // The host receives both enums as their integer values, so renumbering either enum changes what
  // is asked for. The answer comes back through OnSnapshotResult as TYPE_SCORE.
  Request(_currentPlayerLeaderboardScoreLoadCallback, std::move(callback),
          GooglePlayGameCode::CurrentPlayerLeaderboardScoreLoadFailed, "LoadCurrentPlayerLeaderboardScore", [&] {
            TamrelPlayerJava->Call("loadCurrentPlayerLeaderboardScore", leaderboardId, static_cast<int>(span),
                                   static_cast<int>(leaderboardCollection));
          });
}

void ZorGoogleSdk::LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                 LeaderboardCollection leaderboardCollection, int maxResults, bool forceReload,
                                 Callback<const TopScoresLoadResult&> callback) {
  Log(fmt::format("LoadTopScores leaderboardId={0} span={1} leaderboardCollection={2} maxResults={3} forceReload={4}",
                  leaderboardId, EnumName(span), EnumName(leaderboardCollection), maxResults, BoolText(forceReload)));
  // Works like the single-score request but waits in its own slot, so both kinds can be pending
  // together. Its answer arrives as TYPE_TOP_SCORES.
  Request(_topScoresLoadCallback, std::move(callback), GooglePlayGameCode::TopScoresLoadFailed, "LoadTopScores", [&] {
    TamrelPlayerJava->Call("loadTopScores", leaderboardId, static_cast<int>(span), static_cast<int>(leaderboardCollection),
                           maxResults, forceReload);
  });
}

void ZorGoogleSdk::ShowAchievements() {
  Log("ShowAchievements");
  (void)HostFailure("ShowAchievements", [&] { TamrelPlayerJava->Call("showAchievements"); });
}

void ZorGoogleSdk::UnlockAchievement(const std::string& achievementId) {
  Log("UnlockAchievement achievementId=" + achievementId);
  (void)HostFailure("UnlockAchievement", [&] { TamrelPlayerJava->Call("unlockAchievement", achievementId); });
}

void ZorGoogleSdk::IncrementAchievement(const std::string& achievementId, int incrementValue) {
  Log(fmt::format("IncrementAchievement achievementId={0} incrementValue={1}", achievementId, incrementValue));
  (void)HostFailure("IncrementAchievement",
                    [&] { TamrelPlayerJava->Call("incrementAchievement", achievementId, incrementValue); });
}

namespace {

// Builds the answer for a waiting callback; a build that throws answers the failure result.
// An answer nobody waits for (never asked, or already answered) is dropped.
template <class R, class Build>
void Answer(Callback<const R&>& field, std::string_view type, GooglePlayGameCode failCode, Build build,
            const std::function<void(const std::string&)>& log) {
  R result;
  try {
    // `build` may throw at any point while it reads the record. The assignment then never happens,
    // and the catch below replaces the whole result, so no half-filled answer reaches the
    // callback.
    result = build();
  } catch (const std::exception& error) {
    log(fmt::format("OnSnapshotResult {} Exception: {}", type, error.what()));
    result = Failed<R>(failCode, error.what());
  }
  // Settling happens outside the try block on purpose: an exception raised by the receiver's own
  // callback must not be mistaken for an unreadable record and answered a second time.
  if (!Settle(field, result)) {
    engine::log::warn("sdk", "[ZorGoogleSdk] OnSnapshotResult {}: no request is waiting; dropped", type);
  }
}

}  // namespace

void ZorGoogleSdk::OnSnapshotResult(const ZorSnapshotResult& record) {
  // Saved games and player names stay out of the log.
  Log("OnSnapshotResult type:" + record.type + " ,code:" + record.code + " ,data:" + SdkRedact::Body(record.data));
  // Answer is a free function outside the class, so the class's own Log is handed to it wrapped in
  // a lambda.
  const auto log = [](const std::string& line) { Log(line); };
  using Code = GooglePlayGameCode;
  // The record's type alone selects the slot and the way `data` is read. A record cannot name a
  // particular request, so it answers whichever callback currently waits in that slot.
  if (record.type == ZorSnapshotResult::TYPE_LOGIN) {
    Answer(_loginGooglePlayGameCallback, "login", Code::LoginNot, [&] {
      LoginGooglePlayGameResult result;
      result.code = ParseCode(record.code);
      // `data` is a JSON object only when the login passed; with any other code it is taken as the
      // failure text and is not parsed. A passed login with unreadable data therefore ends as
      // LoginNot, while a missing player field merely becomes an empty string.
      if (result.code == Code::LoginPass) {
        const nlohmann::json player = ParseObject(record.data);
        result.playerId = ZorGoogleCallback::ParseToString(player, "player_id").value_or("");
        result.playerName = ZorGoogleCallback::ParseToString(player, "player_name").value_or("");
      } else {
        result.failMsg = record.data;
      }
      return result;
    }, log);
  } else if (record.type == ZorSnapshotResult::TYPE_LOAD) {
    // The same `data` text serves two purposes: with LoadCompleted it is the saved game, with any
    // other code the failure message. The receiver must check the code before using either field.
    Answer(_loadSnapshotCallback, "load", Code::LoginNot, [&] {
      LoadSnapshotResult result;
      result.code = ParseCode(record.code);
      (result.code == Code::LoadCompleted ? result.data : result.failMsg) = record.data;
      return result;
    }, log);
  } else if (record.type == ZorSnapshotResult::TYPE_SAVE) {
    Answer(_saveSnapshotCallback, "save", Code::LoginNot, [&] {
      SaveSnapshotResult result;
      result.code = ParseCode(record.code);
      // A completed save carries nothing but its code; whatever the host sent as data is dropped.
      if (result.code != Code::SaveCompleted) result.failMsg = record.data;
      return result;
    }, log);
  } else if (record.type == ZorSnapshotResult::TYPE_SCORE) {
    Answer(_currentPlayerLeaderboardScoreLoadCallback, "score", Code::CurrentPlayerLeaderboardScoreLoadFailed, [&] {
      auto result = nlohmann::json::parse(record.data).get<CurrentPlayerLeaderboardScoreLoadResult>();
      // Set after the JSON conversion so that the record's own code wins over whatever the
      // conversion left in the field. Here `data` is parsed before the code is looked at, so it
      // has to be JSON whatever the code says; otherwise the request is answered with the failure
      // code and the parser's message. TYPE_TOP_SCORES follows the same order.
      result.code = ParseCode(record.code);
      return result;
    }, log);
  } else if (record.type == ZorSnapshotResult::TYPE_TOP_SCORES) {
    Answer(_topScoresLoadCallback, "topScores", Code::TopScoresLoadFailed, [&] {
      auto result = nlohmann::json::parse(record.data).get<TopScoresLoadResult>();
      result.code = ParseCode(record.code);
      return result;
    }, log);
  } else {
    // No slot is touched for an unknown type, so requests that are waiting go on waiting.
    Log("OnSnapshotResult 未知type");
  }
}

// --- push, new version, privacy, settings, vibration ---------------------------------------

bool ZorGoogleSdk::IsRequirePushPermission() {
  const bool flag =
      HostAnswer("IsRequirePushPermission", false, [&] { return TamrelPlayerJava->CallReturn<bool>("isPushPermission"); });
  Log(fmt::format("IsRequirePushPermission {0}", BoolText(flag)));
  return flag;
}

void ZorGoogleSdk::OpenPush() {
  Log("OpenPush");
  (void)HostFailure("OpenPush", [&] { TamrelPlayerJava->Call("openPush"); });
}

std::string ZorGoogleSdk::GetPushRewardMessage(const std::string& key) {
  Log("GetPushRewardMessage " + key);
  return HostAnswer("GetPushRewardMessage", std::string(),
                    [&] { return TamrelPlayerJava->CallReturn<std::string>("getRewardMessage", key); });
}

std::string ZorGoogleSdk::GetCrossRewardMessage(const std::string& key) {
  Log("GetCrossRewardMessage " + key);
  return HostAnswer("GetCrossRewardMessage", std::string(),
                    [&] { return TamrelPlayerJava->CallReturn<std::string>("getRewardMessage", key); });
}

bool ZorGoogleSdk::IsAvailableNewVersion() {
  const std::string info =
      HostAnswer("IsAvailableNewVersion", std::string(), [&] { return TamrelPlayerJava->CallReturn<std::string>("getUpdateInfo"); });
  Log("IsAvailableNewVersion " + info);
  // The update text is used purely as a flag: any text at all means a version is available. A
  // failed host call yields an empty string and therefore reads as no new version.
  return !info.empty();
}

void ZorGoogleSdk::StartUpdateNewVersion() {
  Log("StartUpdateNewVersion..");
  (void)HostFailure("StartUpdateNewVersion", [&] { TamrelPlayerJava->Call("startUpdate"); });
}

void ZorGoogleSdk::ShowPrivacy() {
  Log("ShowPrivacy");
  (void)HostFailure("ShowPrivacy", [&] { TamrelPlayerJava->Call("showPrivacyOptions"); });
}

bool ZorGoogleSdk::IsEURegion() {
  Log("GetEURegionFlag...");
  const bool flag = HostAnswer("IsEURegion", false, [&] { return TamrelPlayerJava->CallReturn<bool>("isEURegion"); });
  Log(fmt::format("GetEURegionFlag flag:{0}", BoolText(flag)));
  return flag;
}

// Asks the host afresh on each call, so a failed query hides the button just as a region outside
// the EU does.
bool ZorGoogleSdk::IsSupportPrivacyBtn() { return IsEURegion(); }

void ZorGoogleSdk::OpenWifiSettings() {
  QuenorSdk::Log("openWifiSettings is true");
  (void)HostFailure("OpenWifiSettings", [&] { TamrelPlayerJava->Call("openWifiSettings"); });
}

void ZorGoogleSdk::OpenPhoneSettings() {
  QuenorSdk::Log("openPhoneSettings is true");
  (void)HostFailure("OpenPhoneSettings", [&] { TamrelPlayerJava->Call("openPhoneSettings"); });
}

void ZorGoogleSdk::PhoneVibrate(const std::string& type) {
  Log("PhoneVibrate is type:" + type);
  (void)HostFailure("PhoneVibrate", [&] { TamrelPlayerJava->Call("phoneVibrate", type); });
}

// --- device information --------------------------------------------------------------------

std::optional<DeviceInfo> ZorGoogleSdk::GetDeviceInfo() {
  Log("GetDeviceInfo...");
  std::string text;
  // The failure is kept instead of returned at once, so that the log line below is written on both
  // paths. `text` stays empty when the call throws.
  const auto failure = HostFailure("GetDeviceInfo", [&] { text = TamrelPlayerJava->CallReturn<std::string>("getDeviceInfo"); });
  // The advertising identifiers stay out of the log.
  if (QuenorSdk::LOG_MODE) Log(text.empty() ? text : SdkRedact::JsonField(SdkRedact::JsonField(text, "gaid"), "GAID"));
  if (failure) return std::nullopt;
  std::string error;
  auto info = QelJson::FromJson<DeviceInfo>(text, &error);
  if (!info) {
    engine::log::warn("sdk", "[ZorGoogleSdk] GetDeviceInfo answer is unreadable ({}); none", error);
    return std::nullopt;
  }
  // Both spellings end up with the value read from `gaid`; anything the answer carried under
  // `GAID` is overwritten.
  info->GAID = info->gaid;
  return info;
}

// --- cross promotion -----------------------------------------------------------------------

std::vector<CrossInfo> ZorGoogleSdk::CrossListOf(const std::string& answer) {
  if (answer.empty()) return {};
  // With exceptions switched off, malformed text gives a discarded value. That is not an array
  // either, so broken JSON and JSON of another shape leave by the same branch.
  const auto parsed = nlohmann::json::parse(answer, nullptr, false);
  if (!parsed.is_array()) {
    engine::log::warn("sdk", "[ZorGoogleSdk] GetCrossList answer is not a JSON array; empty list");
    return {};
  }
  static constexpr std::array<std::string_view, 7> kKeys = {"game_type", "game_name",    "game_package", "game_pic",
                                                            "game_text", "game_install", "game_weight"};
  std::vector<CrossInfo> list;
  for (const auto& entry : parsed) {
    // The keys must be checked before the reads below: `entry` is const, and operator[] on a const
    // JSON object has undefined behaviour for a missing key. The is_object() test comes first so
    // that numbers or strings in the array are rejected too.
    const bool complete = entry.is_object() && std::all_of(kKeys.begin(), kKeys.end(), [&](std::string_view key) {
                            return entry.contains(key);
                          });
    if (!complete) {
      // Entries before this one were all appended, so list.size() is the zero-based index of the
      // faulty entry: if the third one lacks a key, the log says 2.
      engine::log::warn("sdk", "[ZorGoogleSdk] GetCrossList entry {} lacks a game_* key; empty list", list.size());
      return {};
    }
    CrossInfo info;
    info.type = TextOf(entry["game_type"]);
    info.name = TextOf(entry["game_name"]);
    info.package = TextOf(entry["game_package"]);
    info.pic = TextOf(entry["game_pic"]);
    info.desc = TextOf(entry["game_text"]);
    // Only the integer 1 counts as installed. An empty optional compares unequal to 1, so true,
    // "1" and 1.0 all give false; an unreadable weight becomes 0 on the next line.
    info.isInstall = Int32Of(entry["game_install"]) == 1;
    info.weight = Int32Of(entry["game_weight"]).value_or(0);
    list.push_back(std::move(info));
  }
  return list;
}

std::vector<CrossInfo> ZorGoogleSdk::GetCrossList(const std::string& type, int count) {
  const std::string answer = HostAnswer("GetCrossList", std::string(),
                                        [&] { return TamrelPlayerJava->CallReturn<std::string>("getCrossList", type, count); });
  Log(fmt::format("GetCrossList type={0}, count={1}, list={2}", type, count, answer));
  std::vector<CrossInfo> list = CrossListOf(answer);
  // The condition spares the conversion back to JSON when logging is off. The line shows what was
  // understood, next to the raw answer logged above.
  if (QuenorSdk::LOG_MODE) Log("返回的crossList为 " + QelJson::ToJson(list));
  return list;
}

void ZorGoogleSdk::CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) {
  Log("CrossAction action=" + std::string(EnumName(action)) + ", crossInfo=" + QelJson::ToJson(crossInfo) +
      ", sceneId=" + sceneId);
  // Package and type are both required by the host call, so an action without either is dropped
  // before anything is sent. sceneId may be empty.
  if (crossInfo.package.empty()) {
    Log("crossInfo.package is empty");
    return;
  }
  if (crossInfo.type.empty()) {
    Log("crossInfo.type is empty");
    return;
  }
  // EnumName gives an empty name for a number outside the enum. Once such values are turned away,
  // the choice between "click" and "show" below covers what is left.
  if (EnumName(action).empty()) {
    engine::log::warn("sdk", "[ZorGoogleSdk] CrossAction {} is neither Show nor Click; not sent", static_cast<int>(action));
    return;
  }
  const std::string name = action == CrossActionType::Click ? "click" : "show";
  (void)HostFailure("CrossAction",
                    [&] { TamrelPlayerJava->Call("crossAction", name, crossInfo.package, crossInfo.type, sceneId); });
}

// --- asset delivery ------------------------------------------------------------------------

std::string ZorGoogleSdk::ChangePackName(const std::string& packName) {
  if (packName.empty()) return {};
  std::string name;
  for (const char c : packName) {
    // The cast to unsigned char is required: std::tolower has undefined behaviour for negative
    // values, which bytes of UTF-8 text can be where char is signed.
    if (c != ' ') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  constexpr std::string_view kPrefix = "pad_";
  while (name.starts_with(kPrefix)) name.erase(0, kPrefix.size());
  return std::string(kPrefix) + name;
}

// Picks the pack name out of text shaped like "{status=4, packName=pad_level1}". Without braces
// and spaces it is "status=4,packName=pad_level1"; the first piece ends at the comma at index 8,
// the second starts at 9 and gives "pad_level1".
std::optional<std::string> ZorGoogleSdk::PackNameOf(const std::string& data) {
  std::string plain;
  std::copy_if(data.begin(), data.end(), std::back_inserter(plain), [](char c) { return c != '{' && c != '}' && c != ' '; });
  constexpr std::string_view kKey = "packName=";
  size_t start = 0;
  while (start <= plain.size()) {
    // find() returns npos for the last piece, and min() turns that into the end of the text.
    // `start` then becomes size + 1, which ends the loop; a start equal to the size is still valid
    // for substr and gives an empty piece.
    const size_t end = std::min(plain.find(',', start), plain.size());
    const std::string_view piece = std::string_view(plain).substr(start, end - start);
    // A key with nothing behind it is passed over and the search goes on, so a returned name is
    // never empty.
    if (piece.starts_with(kKey) && piece.size() > kKey.size()) return std::string(piece.substr(kKey.size()));
    start = end + 1;
  }
  return std::nullopt;
}

void ZorGoogleSdk::RequestAssetDelivery(const std::string& packName, Callback<const std::string&, const std::string&> action) {
  _requestAssetDeliveryResult = std::move(action);
  Log("RequestAssetDelivery packName=" + packName);
  // A failing call is answered with two empty strings, which empties the slot. The caller must
  // therefore accept an empty code as the sign that the request never got under way.
  if (HostFailure("RequestAssetDelivery",
                  [&] { TamrelPlayerJava->Call("requestAssetDelivery", ChangePackName(packName)); })) {
    Settle(_requestAssetDeliveryResult, std::string(), std::string());
  }
}

std::string ZorGoogleSdk::GetAssetPath(const std::string& packName) {
  Log("GetAssetPath packName=" + packName);
  return HostAnswer("GetAssetPath", std::string(),
                    [&] { return TamrelPlayerJava->CallReturn<std::string>("getAssetPath", ChangePackName(packName)); });
}

void ZorGoogleSdk::RemovePack(const std::string& packName) {
  Log("RemovePack packName=" + packName);
  (void)HostFailure("RemovePack", [&] { TamrelPlayerJava->Call("removePack", ChangePackName(packName)); });
}

void ZorGoogleSdk::CancelPack(const std::string& packName) {
  Log("CancelPack packName=" + packName);
  (void)HostFailure("CancelPack", [&] { TamrelPlayerJava->Call("cancelPack", ChangePackName(packName)); });
}

// Receives the host's progress reports for the waiting request. Code "4" ends the wait: the pack
// is located, copied into the data directory, and then the callback hears of it. Other codes go
// straight to the callback, so it can run several times for one request.
void ZorGoogleSdk::OnFetchPadResult(const std::optional<std::string>& code, const std::optional<std::string>& data) {
  const std::string codeText = code.value_or("");
  const std::string dataText = data.value_or("");
  Log("OnFetchPadResult code=" + codeText + ", data=" + dataText);
  if (!_requestAssetDeliveryResult) {
    engine::log::warn("sdk", "[ZorGoogleSdk] OnFetchPadResult code {}: no asset-delivery request is waiting; dropped",
                      codeText);
    return;
  }
  if (codeText != "4") {
    // A status on the way (pending, downloading...): the request keeps waiting.
    const auto callback = _requestAssetDeliveryResult;
    // The call goes through a copy because the callback may itself start a new request, which
    // would replace the stored function while it is running.
    callback(codeText, dataText);
    return;
  }
  Log("[PAD][data]" + dataText);
  const auto packName = PackNameOf(dataText);
  // Without a name there is nothing to locate or copy. The slot is left filled, so a later report
  // that does name its pack can still complete the request.
  if (!packName) {
    QuenorSdk::Log("OnPadResult error: no packName in " + dataText);
    engine::log::warn("sdk", "[ZorGoogleSdk] delivered-pack answer names no pack; the request keeps waiting");
    return;
  }
  Log("[PAD][packName]" + *packName);
  // The slot is emptied before the copy starts. A repeated report is then dropped instead of
  // starting a second copy, and a new request can take the slot while this one is still copying.
  auto callback = std::exchange(_requestAssetDeliveryResult, nullptr);
  CopyPack(GetAssetPath(*packName), [callback, codeText, dataText] { callback(codeText, dataText); });
}

void ZorGoogleSdk::CopyPack(const std::string& from, Action done) {
  engine::World* world = core::GameContext::world();
  // `done` still runs when there is nowhere to copy to, so the requester hears of the delivery and
  // is not left waiting; the missing copy appears only in the log.
  if (!world || world->dataDir().empty()) {
    engine::log::error("sdk", "[ZorGoogleSdk] no data directory: pack {} not copied", from);
    done();
    return;
  }
  const std::filesystem::path to = PlayAssetDeliveryPaths::RuntimePathRoot(world->dataDir());
  // Shared by the job, which fills it, and the completion handler, which reads it. Neither can
  // refer to a local variable here, since this function may return before they run.
  auto report = std::make_shared<PadAssetCopy::Report>();
  const auto handle = Vantor::FileTasks::of(*world).run([report, from, to] {
    *report = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(from, to);
    return std::string();
  });
  // The handler holds a weak reference, so a running copy does not keep the channel alive. `done`
  // is moved into the handler and called after the logging; files that could not be copied are
  // reported as warnings but do not hold it back.
  handle.onCompleted([report, done = std::move(done), self = std::weak_ptr<ZorGoogleSdk*>(self_)](const auto&) {
    if (self.expired()) return;  // the channel is gone, and with it whoever asked
    for (const std::string& line : report->lines) Log(line);
    for (const std::string& problem : report->problems) engine::log::warn("sdk", "[PAD] {}", problem);
    engine::log::info("sdk", "[PAD] pack copied: {} files written, {} unchanged, {} not copied", report->copied,
                      report->unchanged, report->problems.size());
    done();
  });
}

}  // namespace Quenor
