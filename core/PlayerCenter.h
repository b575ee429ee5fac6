#pragma once
// The player's state between scenes: the current run's numbers (hit points, speed, bonuses,
// result and how far it got), the chosen car, and the launch and daily run counters.
//
// The chosen car and the daily count are kept in their fields: read from the store once (the
// car on its first get, the count at Init), saved at once by every set, so nothing is lost on a
// kill. Change them through the setters only. Saved keys (core/SavedPrefs.h):
//   "game_start_num"   enciphered int, 0      launches, this one included (Init)
//   "carIndex"         enciphered int, 0      the chosen car
//   "today_playNum"    enciphered int, 0      runs finished today
//   "refresh_playNum"  DateTime, none         the UTC date of the last launch (Init)
//   "expendCount"      enciphered int, 0      distinct songs started (SetLevelExpend)
//   <song id>"expend"  plain bool, false      that song has been started
// Main thread only.
#include "core/MonoSingleton.h"
#include "platform/DiVudAdedure.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {
class SavedPrefs;
}

class PlayerCenter : public MonoSingleton<PlayerCenter> {
 public:
  // Boot: counts this launch, reads the chosen car, and starts the daily count afresh when
  // the saved date is before today (whole UTC dates; the time of day from core/WallClock.h).
  void Init();

  [[nodiscard]] int CarIndex();
  void CarIndex(int value);
  [[nodiscard]] int TodayPlayNum() const { return todayPlayNum; }
  void TodayPlayNum(int value);

  void InitHp(int hpNum) { hp = hpNum; }
  // The extra hit points of the chosen car, and of the car previewed in the shop (0 while none
  // is). A car index without a "Cars" row throws the table's KeyNotFound.
  int AddHPBuff();
  int ChooseAddHPBuff();

  // Counts a song the first time it is played and reports the count as a user property.
  void SetLevelExpend(std::string_view musicID);

  [[nodiscard]] int Hp() const { return hp; }
  void Hp(int value) { hp = value; }
  [[nodiscard]] float PlayerSpeed() const { return playerSpeed; }
  void PlayerSpeed(float value) { playerSpeed = value; }
  [[nodiscard]] float AddScore() const { return addScore; }
  void AddScore(float value) { addScore = value; }
  [[nodiscard]] int AddHP() const { return addHP; }
  void AddHP(int value) { addHP = value; }
  [[nodiscard]] float AddCoin() const { return addCoin; }
  void AddCoin(float value) { addCoin = value; }
  [[nodiscard]] int ChooseCarIdx() const { return chooseCarIdx; }
  void ChooseCarIdx(int value) { chooseCarIdx = value; }
  [[nodiscard]] Vantor::EnumDotData GameResult() const { return gameResult; }
  void GameResult(Vantor::EnumDotData value) { gameResult = value; }

  // --- fields --------------------------------------------------------------------------------
  std::string level_idexpend_key = "expend";
  std::string level_allexpend_key = "expendCount";
  int todayPlayNum = 0;
  float LevelRealTime = 0;  // real time at which the run started, in seconds
  int game_start_num = 0;
  // The last run's analytics pairs: alternating names and values.
  std::vector<Vantor::DotObject> dataValues;
  int hp = 0;
  float car_jump_time = 0.75f;
  float playerSpeed = 50;
  int carIndex = 0;
  int faceIndex = 0;
  int clothIndex = 0;
  int chooseFcIdx = -1;
  int chooseCarIdx = -1;  // the car previewed in the shop; -1: none
  int chooseCtIdx = -1;
  bool isadhp = false;  // the start page granted its extra hit points in this run
  float addScore = 100;
  float addCoin = 100;
  int addHP = 1;
  int addHPBuff = 0;
  int chooseAddHPBuff = 0;
  Vantor::EnumDotData gameResult{};  // win or lose once a run has ended
  float gameToResultSeat = 0;  // how far the run got: 0, 0.25, 0.5, 0.75, 1

 private:
  [[nodiscard]] core::SavedPrefs& prefs();
  void reportLevelExpend(int count);

  bool carLoaded_ = false;
};
