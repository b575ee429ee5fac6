#pragma once
// The game's configuration hub, made at boot and kept until the app ends: the player's saved
// settings (switches, language, alignment, steering offset), the lifetime counters and the
// new-player flag, the regional content label and the country, the road splines levels run
// on, and the fixed tuning of the level generator.
//
// Each saved property keeps its value in its field: the saved settings are read from the store
// once, on the first get of any of them (or at Init), and every set updates the field and saves
// at once, so the field is the one value in memory and nothing is lost on a kill. Change the
// fields through the setters only (core/SavedPrefs.h for the forms):
//   IsHitEffict "isHitEffict", IsVibration "isVibration", IsScreenVibration
//   "isScreenVibration", IsEffict "isEffict", IsNewPlayer "isNewPlayer"   plain bool, true
//   LowFpsUser "lowfps"                                                    plain bool, false
//   Play_num "play_num", Finished_Num "finished_num"   enciphered int, 0 (loaded as the larger
//                                                      of the field and the saved value)
//   Alignment_offset "alignment", Rl_speed_offset "rlspeed"               enciphered float, 0
//   GetUserLanguage/SetUserLanguage "userLanguage"              enciphered string, "NoSet"
//                                                      (read on the first GetUserLanguage)
//   the content label "AALable" (enciphered string, "") and "fenbao125" (plain bool, false:
//   the probe for a regional pack has finished on this install)
// Main thread only.
#include "core/BlockRule.h"
#include "core/BlockStyle.h"
#include "core/BoundAction.h"
#include "core/MonoSingleton.h"
#include "core/NanduEnum.h"
#include "engine/assets/Asset.h"
#include "engine/spline/RoadSplineLoader.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class SavedPrefs;
}

class ConfigCenter : public MonoSingleton<ConfigCenter> {
 public:
  using RoadSplinePtr = std::shared_ptr<const engine::RoadSpline>;

  static constexpr std::string_view kRoadLabel = "Road";
  static constexpr std::string_view kNoLanguage = "NoSet";
  static constexpr std::string_view kNoRegion = "US";
  // The device's country when the platform cannot say (two letters; optional).
  static constexpr std::string_view kDeviceCountrySetting = "device.country";

  // Boot: starts loading the road splines, reads haptics support and the saved settings.
  void Init();

  // --- saved settings ------------------------------------------------------------------------
  [[nodiscard]] bool IsHitEffict();
  void IsHitEffict(bool value);
  [[nodiscard]] bool IsVibration();
  void IsVibration(bool value);
  [[nodiscard]] bool IsScreenVibration();
  void IsScreenVibration(bool value);
  [[nodiscard]] bool IsEffict();
  void IsEffict(bool value);
  [[nodiscard]] bool IsNewPlayer();
  void IsNewPlayer(bool value);
  [[nodiscard]] bool LowFpsUser();
  void LowFpsUser(bool value);
  [[nodiscard]] int Play_num();
  void Play_num(int value);
  [[nodiscard]] int Finished_Num();
  void Finished_Num(int value);
  [[nodiscard]] float Alignment_offset();
  void Alignment_offset(float value);
  [[nodiscard]] float Rl_speed_offset();
  void Rl_speed_offset(float value);

  // The saved language (default "NoSet"), read into userLanguage on the first call.
  std::string GetUserLanguage();
  void SetUserLanguage(std::string_view languageName);
  // The field only.
  [[nodiscard]] const std::string& UserLanguage() const { return userLanguage; }
  void UserLanguage(std::string value) { userLanguage = std::move(value); }

  // Keeps the country id in CID and shows it on the FPS overlay (made if it does not exist).
  void country_ID(std::string_view value);
  [[nodiscard]] int TargetFPS() const { return targetFPS; }

  // Decides AALable and hasAA, then calls `success`: from the store once the probe has run on
  // this install, else by probing the "AAKey" rows in increasing id from aaIDkey, each by
  // loading its UrlPath as text; the first that loads wins, none gives "US". Only one probe
  // runs at a time: a call while one is running hands its `success` to that probe, in place
  // of the earlier caller's.
  void GetAALable(std::function<void()> success);
  // Decides AALable from the saved label, else from the device's country when "AAKey" has a
  // row of that name, else "US"; returns it.
  std::string GetCountryID();

  // The road of this level, uniformly at random among the loaded ones.
  void RandomSplineComputer();
  // Starts the road load again when it failed (nothing while it runs or once roads are in).
  void RetryRoadLoad();

  // --- fields --------------------------------------------------------------------------------
  static constexpr int kLongLenCount = 4;
  int LongLenCount = kLongLenCount;
  std::string CID;
  float alignment_offset = 0;
  float rl_speed_offset = 0;
  bool isVibration = false;
  bool isEffict = false;
  bool isHitEffict = false;
  bool isScreenVibration = false;
  std::string userLanguage;
  bool isLowHm = false;
  int targetFPS = 60;
  float DisPlayer = 210;
  float level_end_len = 0;

  BlockRule easyRule{"easy", 0.4f, 0.7f, 2, 2, 10, 0.1f, 0.01f, 0.25f, 0.75f, 0.12f, 2, 2, 20};
  BlockRule hardRule{"hard", 0.28f, 0.6f, 2, 2, 8, 0.25f, 0, 0.4f, 0.6f, 0.18f, 3, 3, 40};
  BlockRule superHardRule{"superhard", 0.2f, 0.5f, 2, 2, 6, 0.4f, 0, 0.6f, 0.4f, 0.24f, 4, 3, 80};
  BlockRule Rule0{"rule0", 0.4f, 0.7f, 1.1f, 1.1f, 10, 0.1f, 0.01f, 0.25f, 0.75f, 0, 2, 1, 5};
  BlockRule Rule1{"rule1", 0.4f, 0.7f, 1.1f, 1.1f, 10, 0.1f, 0.01f, 0.25f, 0.75f, 0, 2, 1, 5};
  BlockRule Rule2{"rule2", 0.4f, 0.7f, 1.1f, 1.1f, 10, 0.1f, 0.01f, 0.25f, 0.75f, 0, 2, 1, 5};
  BlockRule Rule3{"rule3", 0.37f, 0.67f, 1.07f, 1.1f, 9, 0.15f, 0.01f, 0.28f, 0.72f, 0, 2, 2, 20};
  BlockRule Rule4{"rule4", 0.34f, 0.64f, 1.04f, 1.1f, 8, 0.2f, 0.01f, 0.31f, 0.69f, 0, 3, 2, 40};

  // Time-gap thresholds per difficulty.
  std::map<NanduEnum, float> AbsLine{
      {NanduEnum::Easy, 0.3f}, {NanduEnum::Hard, 0.25f}, {NanduEnum::Superhard, 0.2f}, {NanduEnum::AbsLine, 0.1f}};
  // Moving blocks per difficulty, rows Easy, Hard, Superhard: {least, most}.
  std::array<std::array<int, 2>, 3> MoveBlockNumConfigs{{{0, 0}, {4, 8}, {4, 8}}};
  std::array<bool, 3> HasLineMoveBlock{false, false, true};
  // Looks per difficulty row: {bomb, bomb, block, block}.
  std::array<std::array<BlockStyle, 4>, 3> BlockStyles{{
      {BlockStyle::normal_boom, BlockStyle::bucket_boom, BlockStyle::blue_Block, BlockStyle::blue_Block},
      {BlockStyle::normal_boom, BlockStyle::bucket_boom, BlockStyle::blue_Block, BlockStyle::purple_Block},
      {BlockStyle::normal_boom, BlockStyle::bucket_boom, BlockStyle::blue_Block, BlockStyle::purple_Block},
  }};
  // This level's two {block, bomb} look pairs, filled by the generator.
  std::array<BlockStyle, 2> blockStyles1{BlockStyle::blue_Block, BlockStyle::blue_Block};
  std::array<BlockStyle, 2> blockStyles2{BlockStyle::blue_Block, BlockStyle::blue_Block};
  int CreateLongBangMaxIdx = 4;

  int aaIDkey = 1;  // the next "AAKey" row to probe; shared by every probe, never reset
  std::string AALable;
  bool hasAA = false;
  std::string realCountryID;
  int play_num = 0;
  int finished_Num = 0;
  bool isNewPlayer = false;
  int nowMapID = 2;
  bool lowFpsUser = false;
  core::ActionList blockEffLow;  // raised when the quality drops to very low
  bool hasHap = false;
  RoadSplinePtr spline_computer_level_use;
  std::vector<RoadSplinePtr> splineComputerList;
  bool SplineComputerloadstate = false;

 private:
  [[nodiscard]] core::SavedPrefs& prefs();
  // Reads the saved settings into their fields, once.
  void loadSaved();
  void loadRoads();
  void takeRoads(const std::vector<engine::AssetPtr>& roads);
  void probeNext();
  void settleLabel(std::string label, bool found);
  [[nodiscard]] std::string deviceCountry() const;

  bool savedLoaded_ = false;
  bool languageLoaded_ = false;
  std::function<void()> probeSuccess_;
  bool probing_ = false;
  bool roadsLoading_ = false;
};
