/*
 * Carries SDK data as aggregates without behaviour. The game-service results share one pattern: a
 * code, a failure text and a payload, with the code starting as LoginNot. The leaderboard results,
 * LeaderboardScoreInfo and DeviceInfo are filled from host JSON by the from_json functions in
 * SdkRecordsJson.cpp, and CrossInfo is written out there. Member defaults matter, because a JSON
 * member that is missing leaves them standing.
 */
#pragma once
// The records SDK operations answer with or take (game services, ranking, sharing, cross
// promotion, device information). Plain values; texts are empty and numbers 0 unless set.
#include "platform/SdkEnums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quenor {

// The code of every game-service result.
enum class GooglePlayGameCode : std::int32_t {
  // The host's number is cast straight to this type when a leaderboard answer is read, so changing
  // a value changes how answers are understood. Failures lie in 1001 to 1008 and completions in
  // 8000 to 8005, with 8002 not used.
  LoginNot = 2000,
  LoginPass = 2001,
  OpenFailed = 1001,
  ReadFailed = 1002,
  NotFind = 1003,
  SaveEmpty = 1004,
  SaveError = 1005,
  ActiveEventLoadCompletedFailed = 1006,
  CurrentPlayerLeaderboardScoreLoadFailed = 1007,
  TopScoresLoadFailed = 1008,
  LoadCompleted = 8000,
  SaveCompleted = 8001,
  ActiveEventLoadCompleted = 8003,
  CurrentPlayerLeaderboardScoreLoadCompleted = 8004,
  TopScoresLoadCompleted = 8005,
};

struct DeviceInfo {
  // GAID and gaid are two separate members: JSON names are case-sensitive, and the reader fills
  // each from its own spelling.
  std::string GAID;
  std::string gaid;
  double availRuntimeMemory = 0.0;
  std::string systemRuntimeMemory;
  std::string gameVersion;
  std::int32_t gameCode = 0;
  std::string gamePackage;
  std::string gameSHA1;
  std::string country;
  bool operator==(const DeviceInfo&) const = default;
};

struct LoginGooglePlayGameResult {
  // Starting at LoginNot keeps a result that was never filled from passing for a success.
  GooglePlayGameCode code = GooglePlayGameCode::LoginNot;
  std::string playerId;
  std::string playerName;
  std::string failMsg;
};

struct LoadSnapshotResult {
  GooglePlayGameCode code = GooglePlayGameCode::LoginNot;
  std::string failMsg;
  std::string data;
};

struct SaveSnapshotResult {
  GooglePlayGameCode code = GooglePlayGameCode::LoginNot;
  std::string failMsg;
};

struct LeaderboardScoreInfo {
  // Numbers stay as text here, so convert before comparing: as text, "10" sorts before "9".
  std::string rank, rawScore, timestampMillis, displayRank, displayScore, scoreHolderDisplayName,
      scoreHolderIconImageUrl;
};

struct CurrentPlayerLeaderboardScoreLoadResult {
  GooglePlayGameCode code = GooglePlayGameCode::LoginNot;
  std::string leaderboardId;
  // The default must be a listed value, since ReadEnum checks it even when the JSON has no such
  // member.
  LeaderboardTimeSpan span = LeaderboardTimeSpan::Daily;
  LeaderboardCollection leaderboardCollection = LeaderboardCollection::Public;
  LeaderboardScoreInfo info;
  std::string failMsg;
};

struct TopScoresLoadResult {
  GooglePlayGameCode code = GooglePlayGameCode::LoginNot;
  std::string leaderboardId;
  LeaderboardTimeSpan span = LeaderboardTimeSpan::Daily;
  LeaderboardCollection leaderboardCollection = LeaderboardCollection::Public;
  std::vector<LeaderboardScoreInfo> infos;
  std::string failMsg;
};

struct CrossInfo {
  std::string type, name, package, pic, desc;
  std::int32_t weight = 0;
  bool isInstall = false;
  bool operator==(const CrossInfo&) const = default;
};

struct RankingInfo {
  std::string rankId, rankCategory, groupId;
  std::int32_t maxRank = 0;
};

struct RankData {
  std::string rankId, rankCategory, groupId;
  std::int32_t maxRank = 0;
};

struct UpScore {
  std::string rankId, rankCategory, groupId;
  std::int32_t score = 0;
  std::string extra;
};

struct RankResponseInfo {
  std::string userId, score, rankId, extra;
  bool operator==(const RankResponseInfo&) const = default;
};

struct FeedDirectPlayInfo {
  // The numbering starts at 1, so a zeroed value is not a member of this list.
  enum class GameScene : std::int32_t { OfflineEarnings = 1, StaminaRecovery = 2, ImportantEventDrops = 3 };
  GameScene gameScene = GameScene::OfflineEarnings;
  std::string extra;
};

struct ImRankData {
  std::int32_t dataType = 0;
  std::string value;
  std::int32_t priority = 0;
  std::string zoneId, extra;
};

struct ImRankListInfo {
  std::string rankType;
  std::int32_t dataType = 0;
  std::string relationType, suffix, rankTitle, zoneId;
};

struct GameClubDataByType {
  // 64 bits wide, unlike the 32-bit dataType of ImRankData and ImRankListInfo; copying to those
  // can lose high bits.
  std::int64_t dataType = 0;
  std::int64_t value = 0;
};

struct ShareTaskDetailInfo {
  std::string uid, ext;
};

struct SubsidyLevelItem {
  std::int32_t buyQuantity = 0, money = 0, subsidyMoney = 0, subsidyAfterMoney = 0;
};

struct SubsidyInfoResult {
  bool hasSubsidy = false;
  std::vector<SubsidyLevelItem> subsidyItems;
};

// A screen rectangle in pixels.
struct SdkRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  // Compares the floats exactly, so rectangles that differ only by rounding are unequal.
  bool operator==(const SdkRect&) const = default;
};

}  // namespace Quenor
