/*
 * Keeps the player's saved counters and chosen car in step with SavedPrefs, and looks up car
 * bonuses in the Cars table. Init has to run before the daily count means anything, while the
 * chosen car loads itself on first use. Setters write the field and the store together.
 */
#include "core/PlayerCenter.h"

#include "core/SavedPrefs.h"
#include "core/TableHelper.h"
#include "core/WallClock.h"
#include "engine/core/Log.h"

namespace {

constexpr std::string_view kChannel = "player";
constexpr std::string_view kGameStartNum = "game_start_num";
constexpr std::string_view kCarIndex = "carIndex";
constexpr std::string_view kTodayPlayNum = "today_playNum";
constexpr std::string_view kRefreshPlayNum = "refresh_playNum";

const Corvane::Excel2Json::Export::AllTables& tables() { return Corvane::TableTool::TableHelper::AllTables(); }

}  // namespace

core::SavedPrefs& PlayerCenter::prefs() { return core::SavedPrefs::of(world()); }

void PlayerCenter::Init() {
  core::SavedPrefs& saved = prefs();
  game_start_num = saved.getEncInt(kGameStartNum, 0) + 1;
  saved.setEncInt(kGameStartNum, game_start_num);

  (void)CarIndex();
  // A saved car the tables do not know would fail every hit-point lookup of the run.
  try {
    const auto* cars = tables().Cars.get();
    // Reads the field directly, which is why the getter is called above: it loads the saved value.
    // The replacement goes through the setter, so it is stored too.
    if (cars && !cars->Has("index", carIndex)) {
      engine::log::warn(kChannel, "saved car {} is not in the Cars table; using car 0", carIndex);
      CarIndex(0);
    }
  } catch (const Corvane::Excel2Json::Export::TableException& error) {
    engine::log::error(kChannel, "cannot check the saved car: {}", error.what());
  }

  const core::DateTime today = core::startOfDay(core::WallClock::now(world()));
  const std::optional<core::DateTime> saved_date = saved.getDate(kRefreshPlayNum);
  // A saved date later than today, as after the clock was set back, also keeps the count. The date
  // is then rewritten to today, so the next day starts afresh.
  if (saved_date && core::startOfDay(*saved_date) >= today) {
    TodayPlayNum(saved.getEncInt(kTodayPlayNum, 0));
  } else {
    TodayPlayNum(0);
  }
  saved.setDate(kRefreshPlayNum, today);
}

int PlayerCenter::CarIndex() {
  if (!carLoaded_) {
    carLoaded_ = true;
    carIndex = prefs().getEncInt(kCarIndex, 0);
  }
  return carIndex;
}

void PlayerCenter::CarIndex(int value) {
  carLoaded_ = true;
  carIndex = value;
  prefs().setEncInt(kCarIndex, value);
}

void PlayerCenter::TodayPlayNum(int value) {
  todayPlayNum = value;
  prefs().setEncInt(kTodayPlayNum, value);
}

// Uses the getter, so it works before Init. If the lookup throws, addHPBuff keeps its old value.
int PlayerCenter::AddHPBuff() { return addHPBuff = tables().FindTableCarsByIndex(CarIndex()).AddNum; }

int PlayerCenter::ChooseAddHPBuff() {
  chooseAddHPBuff = chooseCarIdx == -1 ? 0 : tables().FindTableCarsByIndex(chooseCarIdx).AddNum;
  return chooseAddHPBuff;
}

void PlayerCenter::SetLevelExpend(std::string_view musicID) {
  if (musicID.empty()) {
    engine::log::warn(kChannel, "SetLevelExpend without a song id");
    return;
  }
  core::SavedPrefs& saved = prefs();
  const std::string flag = std::string(musicID) + level_idexpend_key;
  // A repeated song ends here, neither counted nor reported. For song "12" the flag's key is
  // "12expend".
  if (saved.getBool(flag, false)) return;
  saved.setBool(flag, true);
  const int count = saved.getEncInt(level_allexpend_key, 0) + 1;
  saved.setEncInt(level_allexpend_key, count);
  reportLevelExpend(count);
}

void PlayerCenter::reportLevelExpend(int count) {
  Vantor::DiVudAdedure* dot = Vantor::DiVudAdedure::Instance();
  // With no instance, as while quitting, the count is already saved but goes unreported.
  if (!dot) return;
  switch (dot->DotT()) {
    case Vantor::DotType::shushu:
    case Vantor::DotType::pormel: dot->SetUserProperty({Vantor::EnumDotItem::level_expend, count}); break;
  }
}
