/*
 * Checks the player's saved counters and choices across launches: the number of starts, the songs
 * played today, the chosen car with its hit point buff, and the count of distinct songs. A test
 * writes values through the manager or straight into the preferences, relaunches over the same
 * data folder, and calls Init to see what is restored. The fixture's clock sets the date, which
 * decides whether the daily count survives.
 */
#include "core/PlayerCenter.h"

#include "core/TableException.h"
#include "engine/core/Log.h"
#include "tests/core/LaunchFixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;

core::DateTime on(year_month_day date, hours h = hours{0}) { return core::DateTime(sys_days(date)) + h; }

class PlayerCenterTest : public core_testing::LaunchFixture {
 protected:
  // Asks for the instance on every call, because relaunch ends the World and the manager with it;
  // a stored reference would not survive that.
  PlayerCenter& player() { return *PlayerCenter::Instance(); }
};

TEST_F(PlayerCenterTest, ANewPlayerStartsCountingFromOne) {
  player().Init();
  EXPECT_EQ(player().game_start_num, 1);
  // The default of -1 can never be a real count, so a missing entry does not pass for a stored
  // one.
  EXPECT_EQ(prefs().getEncInt("game_start_num", -1), 1);
  EXPECT_EQ(player().TodayPlayNum(), 0);
  EXPECT_EQ(player().CarIndex(), 0);
  // Today's date with the time of day cut off.
  EXPECT_EQ(store().getString("refresh_playNum", ""), "2024-05-06T00:00:00.0000000Z");
}

TEST_F(PlayerCenterTest, AReturningPlayerKeepsTheCountsOfTheSameDay) {
  player().Init();
  player().TodayPlayNum(3);
  player().CarIndex(4);
  now += hours{13};  // 23:00 the same day
  relaunch();

  player().Init();
  EXPECT_EQ(player().game_start_num, 2);
  EXPECT_EQ(player().TodayPlayNum(), 3);
  EXPECT_EQ(player().carIndex, 4);
  EXPECT_EQ(prefs().getEncInt("carIndex", -1), 4);
}

TEST_F(PlayerCenterTest, TheDailyCountStartsAfreshWhenTheSavedDateIsBeforeToday) {
  struct Case {
    const char* what;
    core::DateTime saved;  // the date of the previous launch
    core::DateTime today;
    int expected;
  };
  // Whole dates are compared, not the day of the year: 31 December 2023 is day 365 and 1 January
  // 2024 is day 1, yet the count of 3 must drop to 0. With the clock set back, the saved date lies
  // after today, so the 3 is kept, but the saved date still becomes today's.
  const Case cases[] = {
      {"same day, later", on(year{2024} / 5 / 6, hours{1}), on(year{2024} / 5 / 6, hours{23}), 3},
      {"next day", on(year{2024} / 5 / 6, hours{23}), on(year{2024} / 5 / 7, hours{0}), 0},
      {"a later day of the year, a year ago", on(year{2023} / 12 / 31), on(year{2024} / 1 / 1), 0},
      {"the same day of the year, a year ago", on(year{2023} / 5 / 6), on(year{2024} / 5 / 6), 0},
      {"clock set back a day", on(year{2024} / 5 / 7), on(year{2024} / 5 / 6), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs().setDate("refresh_playNum", c.saved);
    prefs().setEncInt("today_playNum", 3);
    now = c.today;
    // The saved values and the clock must be in place first, so that the new launch's Init meets
    // them.
    relaunch();
    player().Init();
    EXPECT_EQ(player().TodayPlayNum(), c.expected);
    EXPECT_EQ(prefs().getEncInt("today_playNum", -1), c.expected);
    EXPECT_EQ(prefs().getDate("refresh_playNum"), core::startOfDay(c.today));
  }
}

TEST_F(PlayerCenterTest, AnUnreadableSavedDateCountsAsANewDay) {
  // Written as plain text past setDate, in a form the date reader does not accept.
  store().setString("refresh_playNum", "06/05/2024");
  prefs().setEncInt("today_playNum", 3);
  relaunch();
  player().Init();
  EXPECT_EQ(player().TodayPlayNum(), 0);
  EXPECT_EQ(store().getString("refresh_playNum", ""), "2024-05-06T00:00:00.0000000Z");
}

TEST_F(PlayerCenterTest, TheChosenCarIsReadOnceAndSavedAtOnce) {
  player().Init();
  prefs().setEncInt("carIndex", 2);  // behind the manager's back: it answers from memory
  EXPECT_EQ(player().CarIndex(), 0);

  player().CarIndex(4);
  player().TodayPlayNum(6);
  EXPECT_EQ(player().CarIndex(), 4);
  // Killed here: the World never ends, nothing is flushed.
  engine::PreferenceStore file = storeAfterKill();
  // The values are stored encrypted, so the reopened file is read with the same built-in key.
  const core::SavedPrefs after(file, core::SavedPrefs::builtInCipherKey());
  EXPECT_EQ(after.getEncInt("carIndex", 0), 4);
  EXPECT_EQ(after.getEncInt("today_playNum", 0), 6);
}

TEST_F(PlayerCenterTest, ASavedCarTheTablesDoNotKnowFallsBackToTheFirst) {
  // Saved directly, since the fallback is about what Init finds in the store.
  prefs().setEncInt("carIndex", 99);
  relaunch();
  engine::log::Capture capture(engine::log::Level::Warn);
  player().Init();
  EXPECT_EQ(player().CarIndex(), 0);
  EXPECT_TRUE(capture.contains("saved car 99"));
}

TEST_F(PlayerCenterTest, HitPointBuffsComeFromTheCarsTable) {
  player().CarIndex(3);
  EXPECT_EQ(player().AddHPBuff(), 2);  // "Cars" index 3: AddNum 2
  EXPECT_EQ(player().addHPBuff, 2);

  EXPECT_EQ(player().ChooseAddHPBuff(), 0) << "nothing previewed";
  // The previewed car is held apart from the chosen one, so each has its own buff. An index the
  // table lacks, such as 42, throws here instead of falling back to the first car.
  player().ChooseCarIdx(6);
  EXPECT_EQ(player().ChooseAddHPBuff(), 4);
  EXPECT_EQ(player().chooseAddHPBuff, 4);

  player().ChooseCarIdx(42);
  EXPECT_THROW((void)player().ChooseAddHPBuff(), Corvane::Excel2Json::Export::TableException);
}

TEST_F(PlayerCenterTest, ASongIsCountedTheFirstTimeItIsPlayed) {
  player().SetLevelExpend("US001");
  player().SetLevelExpend("US001");
  EXPECT_EQ(prefs().getEncInt("expendCount", -1), 1);
  EXPECT_EQ(store().getInt("US001expend", 0), 1) << "a plain bool under the song id and \"expend\"";

  // The mark for each song is stored too, so after a relaunch US001 is still known and only US002
  // raises the count from 1 to 2.
  relaunch();
  player().SetLevelExpend("US001");
  player().SetLevelExpend("US002");
  EXPECT_EQ(prefs().getEncInt("expendCount", -1), 2);
}

}  // namespace
