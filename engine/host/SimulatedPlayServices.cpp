/*
 * Answers host calls from settings and a little in-memory state, so no real service is contacted.
 * The constructor reads the settings once; after that answer() dispatches on the method name and
 * either fills in a direct result or starts a request whose reply goes out later through post_.
 * Login, snapshot and leaderboard replies share gameService(), which shapes the message by the
 * configured mode, while asset delivery builds its own. Saves and submitted scores change state
 * that later loads and leaderboard queries read back.
 */
#include "engine/host/SimulatedPlayServices.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// A missing argument and one of another type both give an empty string, so callers need no bounds
// or type check.
std::string stringArg(const HostCall& call, size_t index) {
  const auto* text = index < call.args.size() ? std::get_if<std::string>(&call.args[index]) : nullptr;
  return text ? *text : std::string();
}

// Same leniency as stringArg: a missing or non-int argument counts as 0, which the callers that
// use it as a count treat as "no entries".
int intArg(const HostCall& call, size_t index) {
  const auto* number = index < call.args.size() ? std::get_if<int>(&call.args[index]) : nullptr;
  return number ? *number : 0;
}

// A text-to-text map setting; entries that are not texts are left out with a warning.
std::map<std::string, std::string, std::less<>> textMap(const Settings& settings, std::string_view key) {
  std::map<std::string, std::string, std::less<>> out;
  const nlohmann::json* value = settings.find(key);
  if (!value) return out;
  if (!value->is_object()) {
    log::warn("host", "{} must be an object of texts; ignored", key);
    return out;
  }
  for (const auto& [name, text] : value->items()) {
    if (text.is_string()) {
      out[name] = text.get<std::string>();
    } else {
      log::warn("host", "{}.{} is not a text; left out", key, name);
    }
  }
  return out;
}

}  // namespace

SimulatedPlayServices::SimulatedPlayServices(const World& world, Post post) : post_(std::move(post)) {
  readSettings(world);
}

void SimulatedPlayServices::readSettings(const World& world) {
  const Settings& s = world.settings();
  // An unset key keeps the fallback silently, while an unknown word keeps it with a warning. Each
  // call passes the member's current value as fallback, so the defaults live only in the member
  // initialisers.
  const auto mode = [&](std::string_view key, Mode fallback) {
    const std::string name = s.getString(key, "");
    if (name.empty()) return fallback;
    if (name == "pass" || name == "ok") return Mode::Pass;
    if (name == "fail") return Mode::Fail;
    if (name == "malformed") return Mode::Malformed;
    if (name == "garbled") return Mode::Garbled;
    if (name == "none") return Mode::None;
    log::warn("host", "{} \"{}\" is not pass, fail, malformed, garbled or none; using pass", key, name);
    return fallback;
  };
  login_ = mode("host.play.login", login_);
  snapshot_ = mode("host.play.snapshot", snapshot_);
  scores_ = mode("host.play.scores", scores_);
  delivery_ = mode("host.assetDelivery", delivery_);
  playerId_ = s.getString("host.play.playerId", playerId_);
  playerName_ = s.getString("host.play.playerName", playerName_);
  // A value that is not a text leaves savedGame_ without a value, which loadSnapshot reports as
  // nothing saved.
  if (const nlohmann::json* saved = s.find("host.play.savedGame"); saved && saved->is_string()) {
    savedGame_ = saved->get<std::string>();
  }
  // Negative delays are clamped to 0, so post_ is never given a time in the past.
  delay_ = std::max(0.0, s.getNumber("host.play.delaySeconds", delay_));
  if (const nlohmann::json* fails = s.find("host.play.failCalls")) {
    // A value that is not an array is swapped for an empty one before looping, because iterating a
    // lone JSON text would visit it as a single element and register it as a method name. Entries
    // that are not texts are skipped.
    for (const auto& name : fails->is_array() ? *fails : nlohmann::json::array()) {
      if (name.is_string()) failCalls_.insert(name.get<std::string>());
    }
    if (!fails->is_array()) log::warn("host", "host.play.failCalls must be an array of method names; ignored");
  }
  pushPermission_ = s.getBool("host.pushPermission", pushPermission_);
  euRegion_ = s.getBool("host.euRegion", euRegion_);
  rewardMessages_ = textMap(s, "host.rewardMessages");
  // Kept as whatever JSON kind was given; crossList() decides how each kind is served.
  if (const nlohmann::json* list = s.find("host.crossList")) crossList_ = *list;
  updateInfo_ = s.getString("host.updateInfo", updateInfo_);
  // The built-in answer must be in place before the setting is applied. An object replaces only
  // the top-level keys it names, so {"country": "KR"} leaves the other fields alone; any other
  // kind of value replaces the whole answer.
  deviceInfo_ = {{"gaid", "00000000-0000-0000-0000-000000000000"},
                 {"availRuntimeMemory", 2048.0},
                 {"systemRuntimeMemory", "8192"},
                 {"gameVersion", "1.0.0"},
                 {"gameCode", 1},
                 {"gamePackage", "com.lanebeat"},
                 {"gameSHA1", ""},
                 {"country", "US"}};
  if (const nlohmann::json* info = s.find("host.deviceInfo")) {
    if (info->is_object()) {
      deviceInfo_.update(*info);
    } else {
      deviceInfo_ = *info;
    }
  }
  packs_ = textMap(s, "host.assetPacks");
}

// Control flow for every call: the failure list is checked first, so a listed method throws before
// it can change state or post anything. The result is then reset to "no value", and only branches
// with a direct answer overwrite it. Methods that reply by message return true straight away, with
// their reply still to come.
bool SimulatedPlayServices::answer(const HostCall& call, HostResult& result) {
  const std::string_view m = call.method;
  if (failCalls_.contains(m)) throw HostCallError("simulated failure of " + call.method);
  result = std::monostate{};
  if (m == "loginGooglePlayGame") {
    gameService("login", login_, 2001, 2000, {{"player_id", playerId_}, {"player_name", playerName_}});
  } else if (m == "loadSnapshot") {
    loadSnapshot();
  } else if (m == "saveSnapshot") {
    saveSnapshot(stringArg(call, 0));
  } else if (m == "submitScore") {
    submitScore(stringArg(call, 0), stringArg(call, 1));
  } else if (m == "loadCurrentPlayerLeaderboardScore" || m == "loadTopScores") {
    leaderboardQuery(call, m == "loadTopScores");
  } else if (m == "isPushPermission") {
    result = pushPermission_;
  } else if (m == "getRewardMessage") {
    const auto it = rewardMessages_.find(stringArg(call, 0));
    result = it == rewardMessages_.end() ? std::string() : it->second;
  } else if (m == "getCrossList") {
    // The count is the second argument; the first is not used here.
    result = crossList(intArg(call, 1));
  } else if (m == "getUpdateInfo") {
    result = updateInfo_;
  } else if (m == "isEURegion") {
    result = euRegion_;
  } else if (m == "getDeviceInfo") {
    result = deviceInfo();
  } else if (m == "requestAssetDelivery") {
    requestAssetDelivery(stringArg(call, 0));
  } else if (m == "getAssetPath") {
    const auto it = packs_.find(stringArg(call, 0));
    result = it == packs_.end() ? std::string() : it->second;
  } else {
    // The rest only show a page or change host state: the host records them, nothing to answer.
    static constexpr std::string_view kRecordedOnly[] = {
        "showLeaderboard", "showAchievements", "unlockAchievement", "incrementAchievement", "openPush",
        "crossAction",     "startUpdate",      "showPrivacyOptions", "openWifiSettings",    "openPhoneSettings",
        "phoneVibrate",    "removePack",       "cancelPack"};
    // These names return true with an empty result; a name found nowhere returns false, which
    // tells the caller that the method is not served here.
    return std::find(std::begin(kRecordedOnly), std::end(kRecordedOnly), m) != std::end(kRecordedOnly);
  }
  return true;
}

// --- game services ---------------------------------------------------------------------------

void SimulatedPlayServices::gameService(std::string_view type, Mode mode, int passCode, int failCode,
                                        const nlohmann::ordered_json& data) {
  nlohmann::ordered_json message = {{"type", type}, {"code", std::to_string(passCode)}, {"data", ""}};
  switch (mode) {
    case Mode::None: return;
    // The text breaks off after "code":, so parsing the message itself fails.
    case Mode::Garbled: post_("OnSnapshotResult", "{\"type\":\"" + std::string(type) + "\",\"code\":", delay_); return;
    case Mode::Fail:
      message["code"] = std::to_string(failCode);
      message["data"] = "simulated " + std::string(type) + " failure";
      break;
    // Here the envelope is still valid JSON; only the code and the data inside it cannot be read.
    // That exercises a later parsing step than Garbled does.
    case Mode::Malformed: message["data"] = "{not json"; message["code"] = "not a number"; break;
    // Structured data is serialised into a string, so the receiver parses twice: first the
    // envelope, then its "data" text. Data that is already a string, such as a saved game, goes in
    // unchanged to avoid a second layer of quotes.
    case Mode::Pass: message["data"] = data.is_string() ? data : nlohmann::ordered_json(data.dump()); break;
  }
  post_("OnSnapshotResult", message.dump(), delay_);
}

void SimulatedPlayServices::loadSnapshot() {
  // Only Pass distinguishes an absent save; in the other modes the configured failure takes
  // precedence whether or not something is saved.
  if (snapshot_ == Mode::Pass && !savedGame_) {
    post_("OnSnapshotResult", nlohmann::ordered_json{{"type", "load"}, {"code", "1003"}, {"data", "no saved game"}}.dump(),
          delay_);
    return;
  }
  gameService("load", snapshot_, 8000, 1002, savedGame_.value_or(""));
}

void SimulatedPlayServices::saveSnapshot(const std::string& data) {
  // Stored only in Pass mode, so a save reported as failed leaves the earlier game in place for
  // the next load.
  if (snapshot_ == Mode::Pass) savedGame_ = data;
  gameService("save", snapshot_, 8001, 1005, "");
}

// Records the score without posting any reply; the result shows up only in later leaderboard
// queries.
void SimulatedPlayServices::submitScore(const std::string& leaderboardId, const std::string& score) {
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(score.data(), score.data() + score.size(), value);
  // The whole text must be one integer that fits 64 bits. "12.5" stops at the dot and is refused,
  // as are an empty text and an overflowing number.
  if (ec != std::errc() || ptr != score.data() + score.size()) {
    log::warn("host", "submitScore: \"{}\" is not a decimal score; ignored", score);
    return;
  }
  // Keeps the best score per leaderboard: 300 followed by 200 stays 300.
  auto [it, added] = bestScores_.try_emplace(leaderboardId, value);
  if (!added) it->second = std::max(it->second, value);
}

// The signed-in player is the only entrant, so a submitted score ranks "1". With no score, the
// rank and score fields are empty texts but every key is still present.
nlohmann::ordered_json SimulatedPlayServices::scoreInfo(const std::string& leaderboardId) const {
  const auto it = bestScores_.find(leaderboardId);
  const std::string score = it == bestScores_.end() ? std::string() : std::to_string(it->second);
  return {{"rank", score.empty() ? "" : "1"},
          {"rawScore", score},
          {"timestampMillis", "0"},
          {"displayRank", score.empty() ? "" : "1"},
          {"displayScore", score},
          {"scoreHolderDisplayName", playerName_},
          {"scoreHolderIconImageUrl", ""}};
}

void SimulatedPlayServices::leaderboardQuery(const HostCall& call, bool top) {
  const std::string leaderboardId = stringArg(call, 0);
  const int passCode = top ? 8005 : 8004;
  // The code appears twice in the reply: as a number in this inner object and as text in the
  // envelope that gameService adds.
  nlohmann::ordered_json result = {{"code", passCode},
                                   {"leaderboardId", leaderboardId},
                                   {"span", intArg(call, 1)},
                                   {"leaderboardCollection", intArg(call, 2)}};
  if (top) {
    result["infos"] = nlohmann::ordered_json::array();
    // The list holds at most the player's own entry, and stays empty when the requested limit, the
    // fourth argument, is missing or not positive.
    if (bestScores_.contains(leaderboardId) && intArg(call, 3) > 0) result["infos"].push_back(scoreInfo(leaderboardId));
  } else {
    result["info"] = scoreInfo(leaderboardId);
  }
  result["failMsg"] = "";
  gameService(top ? "topScores" : "score", scores_, passCode, top ? 1008 : 1007, result);
}

// --- queries ---------------------------------------------------------------------------------

std::string SimulatedPlayServices::crossList(int count) const {
  if (crossList_.is_string()) return crossList_.get<std::string>();
  if (!crossList_.is_array()) return crossList_.dump();
  nlohmann::json list = nlohmann::json::array();
  for (const auto& entry : crossList_) {
    if (static_cast<int>(list.size()) >= count) break;
    list.push_back(entry);
  }
  return list.dump();
}

std::string SimulatedPlayServices::deviceInfo() const {
  return deviceInfo_.is_string() ? deviceInfo_.get<std::string>() : deviceInfo_.dump();
}

// --- asset delivery --------------------------------------------------------------------------

void SimulatedPlayServices::requestAssetDelivery(const std::string& pack) {
  // The data is in {key=value} form rather than JSON. For pack "a" and code 4 it reads
  // {packName=a, status=4}, with the code repeated outside as text.
  const auto status = [&](int code) {
    const std::string data = "{packName=" + pack + ", status=" + std::to_string(code) + "}";
    return nlohmann::ordered_json{{"code", std::to_string(code)}, {"data", data}}.dump();
  };
  switch (delivery_) {
    case Mode::None: return;
    case Mode::Garbled: post_("OnPadResult", "{\"code\":", delay_); return;
    // Valid JSON whose data lacks the packName part.
    case Mode::Malformed: post_("OnPadResult", R"({"code":"4","data":"{status=4}"})", delay_); return;
    case Mode::Fail: post_("OnPadResult", status(5), delay_); return;
    case Mode::Pass: break;
  }
  // Reached only in Pass mode; the other modes have answered already without looking the pack up.
  if (!packs_.contains(pack)) {
    log::warn("host", "requestAssetDelivery: no pack {} in host.assetPacks; answering failed", pack);
    post_("OnPadResult", status(5), delay_);
    return;
  }
  // Two messages per delivery, the second at twice the delay so that it follows the first: with
  // 0.1 they come at 0.1 and 0.2 seconds.
  post_("OnPadResult", status(2), delay_);
  post_("OnPadResult", status(4), delay_ * 2);
}

}  // namespace engine
