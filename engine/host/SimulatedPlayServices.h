#pragma once
// The desktop stand-in for the host's game services, push, cross promotion, update, privacy,
// device and asset-delivery methods, so the channel's side of them runs on this machine.
// SimulatedHost hands it every activity call first; it answers the ones it knows.
//
// Game-service requests answer, after host.play.delaySeconds, with
//   OnSnapshotResult {"type": "login"|"load"|"save"|"score"|"topScores", "code": "<n>", "data": ...}
// and asset delivery with OnPadResult {"code": "2" then "4" (or "5"), "data": "{packName=.., status=..}"}.
// Saved games and submitted scores are kept in memory for the host's life.
//
// Settings (world.settings(), read once at construction):
//   host.play.login      "pass" (default), "fail" (2000), "malformed" (unreadable data),
//                        "garbled" (a message that is not JSON) or "none" (no answer)
//   host.play.snapshot   the same choice for "loadSnapshot"/"saveSnapshot" ("ok" for pass;
//                        "fail": load 1002, save 1005); a load with nothing saved answers 1003
//   host.play.scores     the same for the two leaderboard queries ("fail": 1007 / 1008)
//   host.play.playerId, host.play.playerName   who is signed in ("desktop-player", "Desktop Player")
//   host.play.savedGame  the saved game there at start (absent: none)
//   host.play.delaySeconds   unscaled seconds before each answer (0.1)
//   host.play.failCalls  array of method names whose calls throw HostCallError ([])
//   host.pushPermission, host.euRegion   the two flags (false)
//   host.rewardMessages  object key -> "getRewardMessage" text ({})
//   host.crossList       the "getCrossList" answer: an array (cut to the count asked) or a text
//                        served as it is ([])
//   host.updateInfo      the "getUpdateInfo" text ("": no new version)
//   host.deviceInfo      object merged over the built-in device answer, or a text served as is
//   host.assetPacks      object pack name -> folder of the delivered pack ({})
//   host.assetDelivery   "ok" (default), "fail" (status 5) or "none"; an unknown pack fails
// Main thread only.
#include "engine/host/HostBridge.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class World;

class SimulatedPlayServices {
 public:
  // Sends a message to "(ondsdk_callback)" after `delay` unscaled seconds.
  using Post = std::function<void(std::string method, std::string text, double delay)>;

  SimulatedPlayServices(const World& world, Post post);

  // True for a method this stand-in serves, with its answer in `result` (std::monostate for
  // one without a value); false for any other method. Throws HostCallError for a method in
  // host.play.failCalls.
  [[nodiscard]] bool answer(const HostCall& call, HostResult& result);

 private:
  enum class Mode { Pass, Fail, Malformed, Garbled, None };

  void readSettings(const World& world);
  void gameService(std::string_view type, Mode mode, int passCode, int failCode, const nlohmann::ordered_json& data);
  void loadSnapshot();
  void saveSnapshot(const std::string& data);
  void submitScore(const std::string& leaderboardId, const std::string& score);
  [[nodiscard]] nlohmann::ordered_json scoreInfo(const std::string& leaderboardId) const;
  void leaderboardQuery(const HostCall& call, bool top);
  void requestAssetDelivery(const std::string& pack);
  [[nodiscard]] std::string crossList(int count) const;
  [[nodiscard]] std::string deviceInfo() const;

  Post post_;
  Mode login_ = Mode::Pass;
  Mode snapshot_ = Mode::Pass;
  Mode scores_ = Mode::Pass;
  std::string playerId_ = "desktop-player";
  std::string playerName_ = "Desktop Player";
  std::optional<std::string> savedGame_;
  std::map<std::string, std::int64_t, std::less<>> bestScores_;
  double delay_ = 0.1;
  std::set<std::string, std::less<>> failCalls_;
  bool pushPermission_ = false;
  bool euRegion_ = false;
  std::map<std::string, std::string, std::less<>> rewardMessages_;
  nlohmann::json crossList_ = nlohmann::json::array();
  std::string updateInfo_;
  nlohmann::json deviceInfo_;
  std::map<std::string, std::string, std::less<>> packs_;
  Mode delivery_ = Mode::Pass;
};

}  // namespace engine
