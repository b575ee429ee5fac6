#pragma once
// What the host's answers carry, read by the answer object "(ondsdk_callback)". A field the
// answer did not have is nullopt.
#include <optional>
#include <string>
#include <string_view>

namespace Quenor {

struct ZorAdResult {
  static constexpr std::string_view AD_TYPE_SPLASH = "splash";
  static constexpr std::string_view AD_TYPE_BANNER = "banner";
  static constexpr std::string_view AD_TYPE_INTERS = "inters";
  static constexpr std::string_view AD_TYPE_REWARD_INTERS = "rewardInters";
  static constexpr std::string_view AD_TYPE_VIDEO = "reward";
  static constexpr std::string_view AD_TYPE_NATIVE = "native";
  static constexpr std::string_view AD_TYPE_TEMPLATE = "template";
  static constexpr std::string_view AD_TYPE_NATIVE_BANNER = "nativeBanner";

  static constexpr std::string_view AD_EVENT_FAILED = "onAdFailed";
  static constexpr std::string_view AD_EVENT_LOADED = "onAdReady";
  static constexpr std::string_view AD_EVENT_SHOWED = "onAdShow";
  static constexpr std::string_view AD_EVENT_CLOSED = "onAdClose";
  static constexpr std::string_view AD_EVENT_REWARDED = "onAdReward";
  static constexpr std::string_view AD_EVENT_CLICK = "onAdClick";

  std::optional<std::string> adType;
  std::optional<std::string> eventType;
  std::optional<std::string> adId;
};

// A game-service answer (OnSnapshotResult): which request it answers, its code as decimal
// text and the request's data (a JSON text for login, scores and top scores).
struct ZorSnapshotResult {
  static constexpr std::string_view TYPE_LOGIN = "login";
  static constexpr std::string_view TYPE_LOAD = "load";
  static constexpr std::string_view TYPE_SAVE = "save";
  static constexpr std::string_view TYPE_ACTIVE = "active";
  static constexpr std::string_view TYPE_SCORE = "score";
  static constexpr std::string_view TYPE_TOP_SCORES = "topScores";

  std::string type;
  std::string code;
  std::string data;
};

struct ZorLoginResult {
  std::optional<std::string> uid;
  std::optional<std::string> name;
  std::optional<std::string> token;
  std::optional<std::string> userPic;
};

}  // namespace Quenor
