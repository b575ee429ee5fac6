#pragma once
// The SDK records as the host writes them in its JSON answers (leaderboard results, device
// information) and as the SDK shows them in its log lines (cross-promotion entries). Reading
// follows QelJson: a missing or null member keeps its default, a member of the wrong kind
// fails the whole read (nlohmann::json::type_error), and so does an enumeration number outside
// its list.
#include "platform/SdkRecords.h"

#include <nlohmann/json.hpp>

namespace Quenor {

void from_json(const nlohmann::json& json, LeaderboardScoreInfo& info);
void from_json(const nlohmann::json& json, CurrentPlayerLeaderboardScoreLoadResult& result);
void from_json(const nlohmann::json& json, TopScoresLoadResult& result);
void from_json(const nlohmann::json& json, DeviceInfo& info);

void to_json(nlohmann::ordered_json& json, const CrossInfo& info);

}  // namespace Quenor
