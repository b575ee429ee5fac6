/*
 * Moves SDK records between JSON and their C++ structs. The readers fill a record member by member
 * through ReadMember, and the two leaderboard results share ReadLeaderboardHead for their common
 * part. A throw partway leaves the members already read in place, so a record whose read failed
 * should be discarded. nlohmann finds these functions by argument-dependent lookup, so they must
 * stay in the namespace of the records.
 */
#include "platform/SdkRecordsJson.h"

#include "platform/QelJson.h"

#include <cstdint>
#include <string>

namespace Quenor {
namespace {

// An enumeration member travels as its number; a number outside the list fails the read.
template <class E>
void ReadEnum(const nlohmann::json& json, const char* name, E& field) {
  // Starting from the field's own value means a missing member passes the check below with its
  // default and is written back unchanged.
  std::int32_t number = static_cast<std::int32_t>(field);
  ReadMember(json, name, number);
  // EnumName gives an empty name for a number it does not know; the field is assigned only after
  // this test, so a bad number never reaches it.
  if (EnumName(static_cast<E>(number)).empty()) {
    throw nlohmann::json::type_error::create(302, std::string(name) + " is not a known value", &json);
  }
  field = static_cast<E>(number);
}

template <class R>
void ReadLeaderboardHead(const nlohmann::json& json, R& result) {
  std::int32_t code = static_cast<std::int32_t>(result.code);
  ReadMember(json, "code", code);
  // The code is cast without the ReadEnum check, so a number outside GooglePlayGameCode is kept
  // and does not fail the read. Code that switches on it needs a default branch.
  result.code = static_cast<GooglePlayGameCode>(code);
  ReadMember(json, "leaderboardId", result.leaderboardId);
  ReadEnum(json, "span", result.span);
  ReadEnum(json, "leaderboardCollection", result.leaderboardCollection);
  ReadMember(json, "failMsg", result.failMsg);
}

}  // namespace

void from_json(const nlohmann::json& json, LeaderboardScoreInfo& info) {
  ReadMember(json, "rank", info.rank);
  ReadMember(json, "rawScore", info.rawScore);
  ReadMember(json, "timestampMillis", info.timestampMillis);
  ReadMember(json, "displayRank", info.displayRank);
  ReadMember(json, "displayScore", info.displayScore);
  ReadMember(json, "scoreHolderDisplayName", info.scoreHolderDisplayName);
  ReadMember(json, "scoreHolderIconImageUrl", info.scoreHolderIconImageUrl);
}

void from_json(const nlohmann::json& json, CurrentPlayerLeaderboardScoreLoadResult& result) {
  ReadLeaderboardHead(json, result);
  ReadMember(json, "info", result.info);
}

void from_json(const nlohmann::json& json, TopScoresLoadResult& result) {
  ReadLeaderboardHead(json, result);
  ReadMember(json, "infos", result.infos);
}

void from_json(const nlohmann::json& json, DeviceInfo& info) {
  ReadMember(json, "GAID", info.GAID);
  ReadMember(json, "gaid", info.gaid);
  ReadMember(json, "availRuntimeMemory", info.availRuntimeMemory);
  ReadMember(json, "systemRuntimeMemory", info.systemRuntimeMemory);
  ReadMember(json, "gameVersion", info.gameVersion);
  ReadMember(json, "gameCode", info.gameCode);
  ReadMember(json, "gamePackage", info.gamePackage);
  ReadMember(json, "gameSHA1", info.gameSHA1);
  ReadMember(json, "country", info.country);
}

void to_json(nlohmann::ordered_json& json, const CrossInfo& info) {
  // ordered_json keeps the members in the order written here, which fixes their order in the log
  // line.
  json = {{"type", info.type}, {"name", info.name},     {"package", info.package},    {"pic", info.pic},
          {"desc", info.desc}, {"weight", info.weight}, {"isInstall", info.isInstall}};
}

}  // namespace Quenor
