/*
 * Holds the player's settings and counters, the content label in use, and the roads a level picks
 * from. Settings are read from the saved preferences together on first use, answered from memory
 * afterwards, and written through on each set. The content label comes from the saved value or
 * from a probe that loads one table row after another until an asset arrives, then runs the
 * caller's continuation. Roads are loaded by label, parsed in parallel and kept as shared splines,
 * so a random choice needs that load to have finished.
 */
#include "core/ConfigCenter.h"

#include "core/RandomSeeds.h"
#include "core/SavedPrefs.h"
#include "core/ShowFPS.h"
#include "core/TableHelper.h"
#include "core/assets/AddressableHelper.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <future>
#include <type_traits>

namespace {

using Corvane::Excel2Json::Export::TableListAAKey;

constexpr std::string_view kChannel = "config";

// Saved keys.
constexpr std::string_view kIsHitEffict = "isHitEffict";
constexpr std::string_view kIsVibration = "isVibration";
constexpr std::string_view kIsScreenVibration = "isScreenVibration";
constexpr std::string_view kIsEffict = "isEffict";
constexpr std::string_view kIsNewPlayer = "isNewPlayer";
constexpr std::string_view kLowFps = "lowfps";
constexpr std::string_view kPlayNum = "play_num";
constexpr std::string_view kFinishedNum = "finished_num";
constexpr std::string_view kAlignment = "alignment";
constexpr std::string_view kRlSpeed = "rlspeed";
constexpr std::string_view kUserLanguage = "userLanguage";
constexpr std::string_view kAALable = "AALable";
constexpr std::string_view kProbeDone = "fenbao125";

// Empty text counts as blank too, since all_of holds for an empty range. The cast matters because
// isspace is undefined for negative char values.
bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Two ASCII letters in upper case, or "" for anything else.
std::string countryCode(std::string_view text) {
  // "us" passes and becomes "US"; "USA" fails on its length and "U1" on its second character.
  if (text.size() != 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
      !std::isalpha(static_cast<unsigned char>(text[1]))) {
    return {};
  }
  return {static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))),
          static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])))};
}

// The country of a POSIX locale name: "en_US.UTF-8" -> "US"; "" when it names none.
std::string localeCountry(std::string_view locale) {
  const size_t underscore = locale.find('_');
  // Names such as "C" and "POSIX" have no underscore and so no country.
  if (underscore == std::string_view::npos) return {};
  std::string_view rest = locale.substr(underscore + 1);
  // Cuts the encoding or modifier: "de_DE@euro" leaves "DE". With neither present, find_first_of
  // gives npos and the whole rest is kept.
  rest = rest.substr(0, rest.find_first_of(".@"));
  return countryCode(rest);
}

// The "AAKey" table, or nullptr (logged) when the tables cannot be built.
const TableListAAKey* aaKeyTable() {
  // Building the tables can throw; turning that into nullptr lets callers test a pointer and carry
  // on without the table.
  try {
    return Corvane::TableTool::TableHelper::AllTables().AAKey.get();
  } catch (const Corvane::Excel2Json::Export::TableException& error) {
    engine::log::error(kChannel, "no AAKey table: {}", error.what());
    return nullptr;
  }
}

// The saved content label, "" when none is saved. One that does not decipher or names no
// "AAKey" row (a damaged store, a changed cipher key) would stand for a pack that is not there:
// it is removed, logged, and reads as "" with `unreadable` set, and the probe runs again.
std::string savedLabel(core::SavedPrefs& prefs, bool& unreadable) {
  // Passed as the default, so getting it back means that nothing usable was read; hasEnc then
  // tells a missing entry from one that does not decipher.
  constexpr std::string_view kNone = "\x01";  // no label holds it
  std::string label = prefs.getEncString(kAALable, kNone);
  unreadable = false;
  if (label == kNone) {
    if (!prefs.hasEnc(kAALable)) return {};
    unreadable = true;
  } else if (!isBlank(label)) {
    const TableListAAKey* table = aaKeyTable();
    // Without a table the label cannot be checked, so it is kept instead of being removed.
    unreadable = table && !table->Has("name", label);
  }
  if (!unreadable) return label;
  engine::log::warn(kChannel, "the saved content label cannot be used; finding it again");
  prefs.store().remove(prefs.encipheredKey(kAALable));
  // Were this flag left set, probeNext would take the missing label for a finished probe without a
  // result and settle on kNoRegion.
  prefs.setBool(kProbeDone, false);
  return {};
}

// A setting's setter: the field, then the store at once.
void keep(core::SavedPrefs& prefs, std::string_view key, bool& field, bool value) {
  field = value;
  prefs.setBool(key, value);
}
// T is deduced from both the field and the value, so the two must have the same type. An int is
// saved as an int, and the other branch saves a float.
template <class T>
void keepEnc(core::SavedPrefs& prefs, std::string_view key, T& field, T value) {
  field = value;
  if constexpr (std::is_same_v<T, int>) {
    prefs.setEncInt(key, value);
  } else {
    prefs.setEncFloat(key, value);
  }
}

}  // namespace

core::SavedPrefs& ConfigCenter::prefs() { return core::SavedPrefs::of(world()); }

// Does not wait for the roads: their handler fills the list when the load completes, while the
// haptics flag and saved settings are ready on return.
void ConfigCenter::Init() {
  loadRoads();
  const engine::Haptics* haptics = world().service<engine::Haptics>();
  hasHap = haptics && haptics->supported();
  loadSaved();
}

// --- saved settings ----------------------------------------------------------------------------

void ConfigCenter::loadSaved() {
  if (savedLoaded_) return;
  savedLoaded_ = true;
  const core::SavedPrefs& saved = prefs();
  isHitEffict = saved.getBool(kIsHitEffict, true);
  isVibration = saved.getBool(kIsVibration, true);
  isScreenVibration = saved.getBool(kIsScreenVibration, true);
  isEffict = saved.getBool(kIsEffict, true);
  isNewPlayer = saved.getBool(kIsNewPlayer, true);
  lowFpsUser = saved.getBool(kLowFps, false);
  // A counter never goes back below what it already reached in memory.
  play_num = std::max(play_num, saved.getEncInt(kPlayNum, 0));
  // With 7 in memory and 5 saved, 7 stays; the larger number reaches the store only with the next
  // set.
  finished_Num = std::max(finished_Num, saved.getEncInt(kFinishedNum, 0));
  alignment_offset = saved.getEncFloat(kAlignment, 0);
  rl_speed_offset = saved.getEncFloat(kRlSpeed, 0);
}

// The getters answer from memory. A set needs no load first: it saves at once, so a later load
// reads the new value back.
bool ConfigCenter::IsHitEffict() {
  loadSaved();
  return isHitEffict;
}
void ConfigCenter::IsHitEffict(bool value) { keep(prefs(), kIsHitEffict, isHitEffict, value); }

bool ConfigCenter::IsVibration() {
  loadSaved();
  return isVibration;
}
void ConfigCenter::IsVibration(bool value) { keep(prefs(), kIsVibration, isVibration, value); }

bool ConfigCenter::IsScreenVibration() {
  loadSaved();
  return isScreenVibration;
}
void ConfigCenter::IsScreenVibration(bool value) { keep(prefs(), kIsScreenVibration, isScreenVibration, value); }

bool ConfigCenter::IsEffict() {
  loadSaved();
  return isEffict;
}
void ConfigCenter::IsEffict(bool value) { keep(prefs(), kIsEffict, isEffict, value); }

bool ConfigCenter::IsNewPlayer() {
  loadSaved();
  return isNewPlayer;
}
void ConfigCenter::IsNewPlayer(bool value) { keep(prefs(), kIsNewPlayer, isNewPlayer, value); }

bool ConfigCenter::LowFpsUser() {
  loadSaved();
  return lowFpsUser;
}
void ConfigCenter::LowFpsUser(bool value) { keep(prefs(), kLowFps, lowFpsUser, value); }

int ConfigCenter::Play_num() {
  loadSaved();
  return play_num;
}
// Stores the value as given, even a lower one; the max in loadSaved applies only to loading.
void ConfigCenter::Play_num(int value) { keepEnc(prefs(), kPlayNum, play_num, value); }

int ConfigCenter::Finished_Num() {
  loadSaved();
  return finished_Num;
}
void ConfigCenter::Finished_Num(int value) { keepEnc(prefs(), kFinishedNum, finished_Num, value); }

float ConfigCenter::Alignment_offset() {
  loadSaved();
  return alignment_offset;
}
void ConfigCenter::Alignment_offset(float value) { keepEnc(prefs(), kAlignment, alignment_offset, value); }

float ConfigCenter::Rl_speed_offset() {
  loadSaved();
  return rl_speed_offset;
}
void ConfigCenter::Rl_speed_offset(float value) { keepEnc(prefs(), kRlSpeed, rl_speed_offset, value); }

// The language has its own loaded flag, so reading it does not load the other settings, nor do
// they load it.
std::string ConfigCenter::GetUserLanguage() {
  if (!languageLoaded_) {
    languageLoaded_ = true;
    userLanguage = prefs().getEncString(kUserLanguage, kNoLanguage);
  }
  return userLanguage;
}

void ConfigCenter::SetUserLanguage(std::string_view languageName) {
  // Marks the language as loaded so that the next get answers from the field instead of reading
  // the store.
  languageLoaded_ = true;
  prefs().setEncString(kUserLanguage, languageName);
  userLanguage = std::string(languageName);
}

void ConfigCenter::country_ID(std::string_view value) {
  CID = std::string(value);
  if (ShowFPS* overlay = ShowFPS::Instance()) overlay->CountId(CID);
}

// --- content label -----------------------------------------------------------------------------

void ConfigCenter::GetAALable(std::function<void()> success) {
  // One continuation is held at a time, so a call made during a probe replaces the one that was
  // waiting.
  probeSuccess_ = std::move(success);
  if (probing_) return;  // the running probe calls the new continuation when it ends
  probeNext();
}

// Takes one step of the probe: settles at once from what is saved, or tries the row whose id is
// aaIDkey. The completion handler moves to the next id and calls this again.
void ConfigCenter::probeNext() {
  core::SavedPrefs& saved = prefs();
  bool unreadable = false;
  std::string label = saved.getBool(kProbeDone, false) ? savedLabel(saved, unreadable) : std::string();
  // Read again on purpose: savedLabel clears the flag when it drops an unusable label, and the
  // probe below must then run.
  if (saved.getBool(kProbeDone, false)) {
    // Probed before but no label saved means that no row had loadable content.
    if (isBlank(label)) {
      settleLabel(std::string(kNoRegion), false);
    } else {
      settleLabel(std::move(label), true);
    }
    return;
  }

  const TableListAAKey* table = aaKeyTable();
  if (!table) {
    // Not marked as probed: a later launch with readable tables probes again.
    settleLabel(std::string(kNoRegion), false);
    return;
  }
  if (!table->Has("id", aaIDkey)) {
    saved.setBool(kProbeDone, true);
    settleLabel(std::string(kNoRegion), false);
    return;
  }
  const auto& row = table->GetValue("id", aaIDkey);
  // Set before the load starts, so a GetAALable call made meanwhile does not start a second probe.
  probing_ = true;
  const engine::AssetHandle handle = Vantor::AddressableHelper::LoadAssetAsync<engine::TextAsset>(row.UrlPath);
  if (!handle.valid()) {
    // The probe flag stays unset here, so a later call tries the same row again.
    settleLabel(std::string(kNoRegion), false);  // no loader (logged)
    return;
  }
  // The name is copied because the handler may run after this function has returned; the Ref lets
  // it notice that the center is gone.
  handle.onCompleted([self = engine::Ref<ConfigCenter>(this), name = row.Name](engine::AssetHandle done) {
    ConfigCenter* center = self.get();
    const bool found = done.asset() != nullptr;
    // Comes before the early return so that the handle is released even when the center no longer
    // exists. The result was read just above, while the handle still held it.
    done.release();
    if (!center || center->isDestroying()) return;
    center->probing_ = false;
    core::SavedPrefs& prefs = center->prefs();
    if (found) {
      prefs.setBool(kProbeDone, true);
      prefs.setEncString(kAALable, name);
      engine::log::info(kChannel, "HasAA遍历");
      center->settleLabel(name, true);
      return;
    }
    // Ids must be consecutive, as the first gap ends the probe: with rows 1, 2 and 4, a failure at
    // 2 looks for 3 and stops.
    ++center->aaIDkey;
    const TableListAAKey* rows = aaKeyTable();
    if (rows && rows->Has("id", center->aaIDkey)) {
      center->probeNext();
      return;
    }
    // Saved without a label, so the next launch settles on kNoRegion without loading anything.
    prefs.setBool(kProbeDone, true);
    center->settleLabel(std::string(kNoRegion), false);
  });
}

void ConfigCenter::settleLabel(std::string label, bool found) {
  AALable = std::move(label);
  hasAA = found;
  probing_ = false;
  // The continuation is moved out before it runs, and the label and flags are already set. It can
  // therefore read the result or call GetAALable again without its new continuation being wiped.
  if (std::function<void()> success = std::exchange(probeSuccess_, {})) success();
}

// Prefers the saved label. Otherwise the device country is used if the table has a row of that
// name, and kNoRegion if not. The answer is kept in AALable but not saved, so it does not count as
// a probe result.
std::string ConfigCenter::GetCountryID() {
  bool unreadable = false;
  std::string label = savedLabel(prefs(), unreadable);
  if (isBlank(label)) {
    realCountryID = deviceCountry();
    const TableListAAKey* table = aaKeyTable();
    label = table && !realCountryID.empty() && table->Has("name", realCountryID) ? realCountryID
                                                                                  : std::string(kNoRegion);
  }
  AALable = label;
  return label;
}

std::string ConfigCenter::deviceCountry() const {
  const engine::Settings& settings = world().settings();
  // A configured setting decides alone: a malformed one gives "" and the environment is not
  // consulted.
  if (settings.has(kDeviceCountrySetting)) {
    const std::string configured = settings.getString(kDeviceCountrySetting, "");
    std::string code = countryCode(configured);
    if (code.empty()) engine::log::warn(kChannel, "setting {} is not a two-letter country", kDeviceCountrySetting);
    return code;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set and not empty decides, even when it names no country: LC_ALL
    // "C" gives "" although LANG is "en_US.UTF-8".
    if (value && *value) return localeCountry(value);
  }
  return {};
}

// --- roads -------------------------------------------------------------------------------------

void ConfigCenter::RetryRoadLoad() {
  // Does nothing once roads are loaded or while a load is running, so the list is not filled
  // twice.
  if (SplineComputerloadstate || roadsLoading_) return;
  loadRoads();
}

void ConfigCenter::loadRoads() {
  const engine::AssetHandle handle = Vantor::AddressableHelper::LoadAssetsAsync<engine::TextAsset>(kRoadLabel, {});
  if (!handle.valid()) return;  // no loader (logged)
  // Raised before the handler is attached, because the handler is what lowers it again.
  roadsLoading_ = true;
  handle.onCompleted([self = engine::Ref<ConfigCenter>(this)](engine::AssetHandle done) {
    // Assets, status and error are copied out first, since the handle is released before they are
    // used.
    const std::vector<engine::AssetPtr> roads = done.assets();
    const bool loaded = done.succeeded();
    const std::string error = done.error();
    done.release();  // the parsed roads are kept, not the files
    ConfigCenter* center = self.get();
    if (!center || center->isDestroying()) return;
    center->roadsLoading_ = false;
    if (!loaded) {
      engine::log::warn(kChannel, "the roads did not load: {}", error);
      // Both road flags are now false, so RetryRoadLoad can start a new load.
      return;
    }
    center->takeRoads(roads);
  });
}

void ConfigCenter::takeRoads(const std::vector<engine::AssetPtr>& roads) {
  // Each road is a long JSON file: they are parsed side by side, and kept in label order.
  std::vector<std::future<std::optional<engine::RoadSpline>>> parsed;
  for (const engine::AssetPtr& road : roads) {
    const engine::TextAsset* text = road ? road->as<engine::TextAsset>() : nullptr;
    if (!text) continue;
    // Each task captures its own AssetPtr because text points into that asset. The async policy
    // starts the parse right away instead of deferring it to get().
    parsed.push_back(std::async(std::launch::async, [road, text] { return engine::parseRoadSpline(text->text, road->name()); }));
  }
  for (auto& each : parsed) {
    // Waits for each parse in turn, so the order follows the label whichever finishes first. A
    // road that does not parse is left out, and later ones move up.
    if (std::optional<engine::RoadSpline> spline = each.get()) {
      splineComputerList.push_back(std::make_shared<const engine::RoadSpline>(std::move(*spline)));
    }
  }
  if (splineComputerList.empty()) {
    engine::log::error(kChannel, "the label \"{}\" holds no readable road", kRoadLabel);
    return;
  }
  SplineComputerloadstate = true;
}

void ConfigCenter::RandomSplineComputer() {
  // Must come before the range below: with no roads, size() - 1 would wrap around to the largest
  // size_t. The previous choice stays in place.
  if (splineComputerList.empty()) {
    engine::log::error(kChannel, "no road to choose: the roads have not loaded");
    return;
  }
  // Both bounds are inclusive, so three roads give an index from 0 to 2.
  std::uniform_int_distribution<size_t> pick(0, splineComputerList.size() - 1);
  std::mt19937_64 random{RandomSeeds::Next(world(), "road")};
  spline_computer_level_use = splineComputerList[pick(random)];
}
