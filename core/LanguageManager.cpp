/*
 * Picks the UI language at boot, tells registered callbacks about each change and serves texts
 * from the language table. Init turns a name, taken from the store or the device locale, into one
 * of two enum values and hands it to the LanguageType setter, where m_Language changes and the
 * callbacks run. Lookups find a row first and then read the column for m_Language at that moment,
 * so a text fetched earlier stays in the old language until its owner asks again. walking_ ties
 * the callback methods together: the list shrinks only while no walk is running.
 */
#include "core/LanguageManager.h"

#include "core/ConfigCenter.h"
#include "core/TableHelper.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

using Corvane::Excel2Json::Export::TableException;
using Corvane::Excel2Json::Export::TableLanguage;

constexpr std::string_view kChannel = "language";
constexpr std::string_view kChinese = "Chinese";
constexpr std::string_view kChineseSimplified = "ChineseSimplified";
constexpr std::string_view kChineseTraditional = "ChineseTraditional";
constexpr std::string_view kEnglish = "English";
constexpr std::string_view kKeyWord = "Text";
constexpr std::string_view kKeyCharacters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";

// ISO 639 codes (two letters, with the older aliases) and the names the game knows them by.
constexpr std::array<std::pair<std::string_view, std::string_view>, 50> kLanguageNames{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},      {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"bs", "SerboCroatian"},
    {"ca", "Catalan"},    {"cs", "Czech"},       {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},
    {"en", "English"},    {"es", "Spanish"},     {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},
    {"fo", "Faroese"},    {"fr", "French"},      {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "SerboCroatian"},
    {"hu", "Hungarian"},  {"id", "Indonesian"},  {"in", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
    {"iw", "Hebrew"},     {"ja", "Japanese"},    {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"ms", "Malay"},      {"nb", "Norwegian"},   {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"},  {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "SerboCroatian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},   {"sr", "SerboCroatian"}, {"sv", "Swedish"}, {"th", "Thai"},
    {"tl", "Filipino"},   {"tr", "Turkish"},     {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
}};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Chinese by region ("CN", "TW") or script ("Hans", "Hant"); plain "Chinese" without either.
std::string_view chineseVariant(const std::vector<std::string>& subtags) {
  // The tags must already be in lower case, as SystemLanguageOf makes them. The first tag that
  // matches decides, so a script placed before a region wins: "zh-Hant-CN" gives
  // ChineseTraditional.
  for (const std::string& tag : subtags) {
    if (tag == "hans" || tag == "cn" || tag == "sg" || tag == "my") return kChineseSimplified;
    if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return kChineseTraditional;
  }
  return kChinese;
}

// The "language" table, or nullptr when the tables cannot be built (logged by the table layer).
const Corvane::Excel2Json::Export::TableListLanguage* languageTable() {
  try {
    return Corvane::TableTool::TableHelper::AllTables().language.get();
  } catch (const TableException&) {
    return nullptr;
  }
}

std::optional<std::string> textOf(const TableLanguage& row, EnumLanguageType language) {
  switch (language) {
    case EnumLanguageType::Chinese:
      return row.Chinese.StringValue;
    case EnumLanguageType::English:
      return row.English.StringValue;
  }
  // Reached only when the enum holds a number other than its two named values. The result is an
  // empty text, not nullopt, so callers treat the row as found.
  return std::string();
}

// The row under `column` and `key`, or nullptr when the table lacks it.
template <class Key>
const TableLanguage* findRow(std::string_view column, const Key& key) {
  const auto* table = languageTable();
  // Asking Has first keeps a missing key quiet; only a failure in the lookup itself reaches the
  // warning below.
  if (!table || !table->Has(column, key)) return nullptr;
  try {
    return &table->GetValue(column, key);
  } catch (const TableException& error) {
    engine::log::warn(kChannel, "{}", error.what());
    return nullptr;
  }
}

}  // namespace

// --- boot ----------------------------------------------------------------------------------------

void LanguageManager::Init() {
  systemLanguage = GetSysytemLanguage();
  ConfigCenter* config = ConfigCenter::Instance();
  if (!config) {
    engine::log::error(kChannel, "no ConfigCenter: the language follows the system ({}) unsaved", systemLanguage);
    // Without a store there is nowhere to read or save a choice, so this path decides from the
    // system language alone and still goes through the setter, which runs the callbacks.
    LanguageType(systemLanguage == kChinese || systemLanguage == kChineseSimplified ? EnumLanguageType::Chinese
                                                                                     : EnumLanguageType::English);
    return;
  }
  std::string choice = config->GetUserLanguage();
  // On a first launch the system language is saved as it is, then judged like a saved name. With a
  // French device "French" is written here and replaced by "English" further down, so the log
  // shows two saves. "ChineseSimplified" stays in the store unchanged.
  if (choice == ConfigCenter::kNoLanguage) {
    choice = systemLanguage;
    save(*config, choice);
  }
  if (choice == kChinese || choice == kChineseSimplified) {
    LanguageType(EnumLanguageType::Chinese);
    return;
  }
  // Every other Chinese variant reads as English: the table has only simplified texts.
  if (choice != kEnglish) save(*config, kEnglish);
  LanguageType(EnumLanguageType::English);
}

void LanguageManager::save(ConfigCenter& config, std::string_view name) {
  config.SetUserLanguage(name);
  engine::log::info(kChannel, "saved language \"{}\"", name);
}

std::string LanguageManager::GetSysytemLanguage() const {
  const engine::Settings& settings = world().settings();
  // The setting wins by being present, even when it is empty; an empty one gives "Unknown" and the
  // environment is not consulted.
  if (settings.has(kDeviceLocaleSetting)) return SystemLanguageOf(settings.getString(kDeviceLocaleSetting, ""));
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset, but the first one with text ends the search whatever it
    // names. LC_ALL=C gives "Unknown" even if LANG is zh_CN.UTF-8.
    if (value && *value) return SystemLanguageOf(value);
  }
  return std::string(kUnknownLanguage);
}

std::string LanguageManager::SystemLanguageOf(std::string_view locale) {
  locale = trimmed(locale);
  // Cuts off the encoding and modifier. "zh_CN.UTF-8" becomes "zh_CN", which splits into "zh" and
  // "cn" and ends as ChineseSimplified. With neither mark present, find_first_of returns npos and
  // substr keeps the whole text.
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> parts;
  while (!locale.empty()) {
    const std::size_t cut = locale.find_first_of("_-");
    parts.push_back(lower(locale.substr(0, cut)));
    // Must come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would not end.
    if (cut == std::string_view::npos) break;
    locale.remove_prefix(cut + 1);
  }
  if (parts.empty()) return std::string(kUnknownLanguage);
  const std::string& code = parts.front();
  if (code == "zh") return std::string(chineseVariant({parts.begin() + 1, parts.end()}));
  const auto found = std::find_if(kLanguageNames.begin(), kLanguageNames.end(),
                                  [&code](const auto& entry) { return entry.first == code; });
  return std::string(found != kLanguageNames.end() ? found->second : kUnknownLanguage);
}

// --- language and callbacks ----------------------------------------------------------------------

void LanguageManager::LanguageType(EnumLanguageType value) {
  m_Language = value;
  // A counter rather than a flag, because a callback may set the language again. The inner walk
  // then finishes first, and only the outermost one may clean the list.
  ++walking_;
  // By index, re-reading the size: callbacks may register more while the walk runs.
  for (std::size_t i = 0; i < CallBack.size(); ++i) {
    if (!CallBack[i]) continue;
    // Works on a copy because the callback may call Add, which can reallocate the vector, or
    // Remove, which empties this very entry while it is still running.
    const core::BoundAction callback = *CallBack[i];
    callback();
  }
  --walking_;
  if (walking_ == 0) dropDead();
}

// Cleaning is skipped during a walk, since erasing would shift later entries below the walk's
// index and some would be missed. Appending is harmless there because the walk uses indexes, not
// iterators.
void LanguageManager::Add(core::BoundAction callback) {
  if (walking_ == 0) dropDead();
  const bool known = std::any_of(CallBack.begin(), CallBack.end(),
                                 [&callback](const auto& entry) { return entry && *entry == callback; });
  if (!known) CallBack.emplace_back(std::move(callback));
}

// Entries are emptied first and erased only outside a walk, so positions hold. A callback removed
// before its turn in a walk is not run.
void LanguageManager::Remove(const core::BoundAction& callback) {
  for (auto& entry : CallBack) {
    if (entry && *entry == callback) entry.reset();
  }
  if (walking_ == 0) dropDead();
}

std::size_t LanguageManager::CallBackCount() const {
  return static_cast<std::size_t>(
      std::count_if(CallBack.begin(), CallBack.end(), [](const auto& entry) { return entry && entry->alive(); }));
}

void LanguageManager::dropDead() {
  std::erase_if(CallBack, [](const auto& entry) { return !entry || !entry->alive(); });
}

std::string LanguageManager::GetNowLuaguage() const {
  switch (m_Language) {
    case EnumLanguageType::Chinese:
      return std::string(kChinese);
    case EnumLanguageType::English:
      return std::string(kEnglish);
  }
  // A value outside the enum's names comes back as its number, so 7 gives "7".
  return std::to_string(static_cast<int>(m_Language));
}

// --- lookups -------------------------------------------------------------------------------------

std::optional<std::string> LanguageManager::GetValue(std::string_view Key) const {
  const TableLanguage* row = findRow("name", Key);
  return row ? textOf(*row, m_Language) : std::nullopt;
}

std::optional<std::string> LanguageManager::GetValue(int Key) const {
  const TableLanguage* row = findRow("id", Key);
  return row ? textOf(*row, m_Language) : std::nullopt;
}

std::string LanguageManager::GetValueToKey(std::string_view Key) const {
  // Only nullopt is replaced by the key. A row whose text is present but empty still gives the
  // empty text.
  return GetValue(Key).value_or(std::string(Key));
}

std::string LanguageManager::GetValueToKey(int Key) const { return GetValue(Key).value_or(std::to_string(Key)); }

// --- text helpers --------------------------------------------------------------------------------

std::vector<std::string> LanguageManager::RemovedNullString(std::span<const std::string> varContent) {
  std::vector<std::string> kept;
  for (const std::string& entry : varContent) {
    if (!entry.empty()) kept.push_back(entry);
  }
  return kept;
}

// Example: " Text start_btn " is trimmed, splits at the space at index 4 and leaves "start_btn"
// with true. "Text a b" and "Text  a" fail because the remainder holds another space, and Key
// keeps the trimmed whole. "Text a-b" also fails, but only after Key has become "a-b", so callers
// must check the result before using Key.
bool LanguageManager::TestingKeyLegal(std::string& Key) {
  Key = std::string(trimmed(Key));
  const std::size_t space = Key.find(' ');
  if (space == std::string::npos) return false;
  const std::string_view first = std::string_view(Key).substr(0, space);
  const std::string_view name = std::string_view(Key).substr(space + 1);
  if (first != kKeyWord || name.find(' ') != std::string_view::npos) return false;
  // `first` and `name` are views into Key and must not be used after this assignment. The name
  // cannot be empty here: trimming ensures that Key does not end in a space, so all_of has at
  // least one character to test.
  Key = std::string(name);
  return std::all_of(Key.begin(), Key.end(), [](char c) { return kKeyCharacters.find(c) != std::string_view::npos; });
}
